#!/bin/bash
# Runs a command on a real X desktop, Xvfb with a window manager as the
# desktop tests start it (IceWM, or Openbox with RONDELAY_TEST_WM=openbox),
# with Qt's xcb platform, for start-up as a desktop user sees it:
#
#     benchmarks/full-program/startup-desktop.sh \
#         taskset -c 2 build/benchmarks/bench_startup --benchmark_repetitions=3
#
# Only the command is pinned to the core, not the X server or the window
# manager, which on a desktop run beside the program.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [argument...]" >&2; exit 2; }
source "$(dirname "$0")/../../tests/desktop/xsession.sh"
start_xsession 1280x1024
export QT_QPA_PLATFORM=xcb
"$@"
