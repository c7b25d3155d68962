#!/usr/bin/env bash
# A program read and worked through AT-SPI, as a screen reader does: the
# checks of atspi-check.py, on a real desktop with a private session bus and
# the AT-SPI bus. Skips where pyatspi is missing.
#   atspi-tree.sh rondelay|rondelay-adv PATH-TO-PROGRAM
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/atspi.sh"

kind=${1:?usage: $0 rondelay|rondelay-adv PATH-TO-PROGRAM}
program=${2:?usage: $0 rondelay|rondelay-adv PATH-TO-PROGRAM}
python=$(atspi_python)
"$python" -c 'import pyatspi' 2>/dev/null || skip_missing pyatspi "$python cannot read AT-SPI (python3-pyatspi)"
start_xsession
start_atspi_session
start_program "$program"
find_window 'Pipcaster by Orvandel' >/dev/null || fail "no window appeared: $(cat "$xsession_dir/program.log")"
timeout 120 "$python" "$here/atspi-check.py" "$kind"
