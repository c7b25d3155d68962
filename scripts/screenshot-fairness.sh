#!/usr/bin/env bash
# On a virtual desktop (tests/desktop/xsession.sh: Xvfb and a window
# manager), either rolls a batch of 32767 in Rondelay Adv's simulation window
# and opens "Fairness…" from the report's context menu (batch), or rolls ten
# million times in the main window and opens "Fairness…" from its list's
# context menu (main); then saves a screenshot of the windows.
#   scripts/screenshot-fairness.sh [build folder] [picture] [batch|main]
# The build must exist.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
picture=${2:-fairness.png}
mode=${3:-batch}
program="$build/full-program/rondelay-adv"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }

source tests/desktop/xsession.sh
RONDELAY_TEST_WM=${RONDELAY_TEST_WM:-openbox} start_xsession 2140x900
start_program "$program"

# Places below are the controls' centres in pixels of the client area.
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window"
if [ "$mode" = main ]; then
    click_at "$main" 245 369                                      # Roll for ... times
    click_at "$main" 354 368                                      # the count box
    xdotool key --window "$main" ctrl+a type --window "$main" 10000000
    click_at "$main" 129 353                                      # Roll
    wait_for_paint || true
    xdotool mousemove --window "$main" 386 162 click 3            # the list's context menu
    sleep 0.5
    xdotool key Up Return                                         # the last entry, "Fairness…"
    fairness=$(find_window 'Fairness of the main list') || fail "no fairness window"
    xdotool windowmove "$main" 10 40
    xdotool windowmove "$fairness" 540 40   # beside the main window
else
    click_at "$main" 129 437                                      # Simulation
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "no simulation window"
    click_at "$simulation" 204 341                                # the count box
    xdotool key --window "$simulation" ctrl+a type --window "$simulation" 32767
    xdotool key --window "$simulation" Return                     # Roll is the default button
    wait_for_paint || true
    xdotool mousemove --window "$simulation" 348 170 click 3      # the report's context menu
    sleep 0.5
    xdotool key Up Up Return                                      # the entry above "Copy as CSV"
    fairness=$(find_window 'Fairness of the last batch') || fail "no fairness window"
    xdotool windowmove "$main" 10 40
    xdotool windowmove "$simulation" 530 40
    xdotool windowmove "$fairness" 940 40    # beside the simulation window
fi
wait_for_paint || true

screenshot "$picture"
convert "$picture" -trim +repage "$picture" # the windows without the empty desktop around them
echo "saved $picture"
