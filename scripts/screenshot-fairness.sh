#!/usr/bin/env bash
# Rolls a batch of 32767 in Rondelay Adv's simulation window on a virtual
# desktop (tests/desktop/xsession.sh: Xvfb and a window manager), opens
# "Fairness…" from the report's context menu and saves a screenshot of the
# whole screen.
#   scripts/screenshot-fairness.sh [build folder] [picture]
# The build must exist.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
picture=${2:-fairness.png}
program="$build/full-program/rondelay-adv"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }

source tests/desktop/xsession.sh
start_xsession 1640x900
start_program "$program"

# Places below are the controls' centres in pixels of the client area.
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window"
click_at "$main" 129 437                                       # Simulation
simulation=$(find_window 'Pipcasting by Orvandel') || fail "no simulation window"
click_at "$simulation" 204 341                                 # the count box
xdotool key --window "$simulation" ctrl+a type --window "$simulation" 32767
xdotool key --window "$simulation" Return                      # Roll is the default button
wait_for_paint || true
xdotool mousemove --window "$simulation" 348 170 click 3       # the report's context menu
sleep 0.5
xdotool key Up Up Return                                       # the entry above "Copy as CSV"
fairness=$(find_window 'Fairness of the last batch') || fail "no fairness window"
xdotool windowmove "$fairness" 1030 40    # beside the simulation window
wait_for_paint || true

screenshot "$picture"
echo "saved $picture"
