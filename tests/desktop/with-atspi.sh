#!/usr/bin/env bash
# Runs a command on a real X desktop with the AT-SPI bus, as the
# accessibility suites need it to see what a screen reader receives.
#   with-atspi.sh COMMAND [ARGS...]
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/atspi.sh"
start_xsession
start_atspi_session
"$@"
