#!/usr/bin/env bash
# Under a private X server, either rolls a batch of 32767 in Rondelay Adv's
# simulation window and opens "Fairness…" from the report's context menu
# (batch), or rolls ten million times in the main window and opens
# "Fairness…" from its list's context menu (main); then saves a screenshot
# of the whole screen.
#   scripts/screenshot-fairness.sh [build folder] [picture] [batch|main]
# Needs xvfb, openbox, xdotool and imagemagick; the build must exist.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
picture=${2:-fairness.png}
mode=${3:-batch}
display=${DISPLAY_NUMBER:-77}
program="$build/full-program/rondelay-adv"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 2140x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$program" &
pids+=($!)

# Waits for a window whose title matches $1 and prints its id.
window() {
    for _ in $(seq 100); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window named '$1'" >&2
    exit 1
}

# Places below are the controls' centres in pixels of the client area.
main=$(window "Pipcaster by Orvandel")
if [ "$mode" = main ]; then
    xdotool mousemove --window "$main" 245 369 click 1            # Roll for ... times
    xdotool mousemove --window "$main" 354 368 click 1            # the count box
    xdotool key --window "$main" ctrl+a type --window "$main" 10000000
    xdotool mousemove --window "$main" 129 353 click 1            # Roll
    sleep 4
    xdotool mousemove --window "$main" 386 162 click 3            # the list's context menu
    sleep 0.5
    xdotool key Up Return                                         # the last entry, "Fairness…"
    fairness=$(window "Fairness of the main list")
    xdotool windowmove "$main" 10 40
    xdotool windowmove "$fairness" 540 40   # beside the main window
else
    xdotool mousemove --window "$main" 129 437 click 1            # Simulation
    simulation=$(window "Pipcasting by Orvandel")
    xdotool mousemove --window "$simulation" 204 341 click 1       # the count box
    xdotool key --window "$simulation" ctrl+a type --window "$simulation" 32767
    xdotool key --window "$simulation" Return                      # Roll is the default button
    sleep 1
    xdotool mousemove --window "$simulation" 348 170 click 3       # the report's context menu
    sleep 0.5
    xdotool key Up Up Return                                       # the entry above "Copy as CSV"
    fairness=$(window "Fairness of the last batch")
    xdotool windowmove "$main" 10 40
    xdotool windowmove "$simulation" 530 40
    xdotool windowmove "$fairness" 940 40    # beside the simulation window
fi
sleep 1

import -window root "$picture"
echo "saved $picture"
