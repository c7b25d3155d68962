#!/usr/bin/env bash
# Rolls a batch of 32767 in Rondelay Adv's simulation window under a private
# X server, opens "Fairness…" from the report's context menu and saves a
# screenshot of the whole screen.
#   scripts/screenshot-fairness.sh [build folder] [picture]
# Needs xvfb, openbox, xdotool and imagemagick; the build must exist.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
picture=${2:-fairness.png}
display=${DISPLAY_NUMBER:-77}
program="$build/full-program/rondelay-adv"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1640x900x24 -nolisten tcp >/dev/null 2>&1 &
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
xdotool windowmove "$fairness" 1030 40    # beside the simulation window
sleep 1

import -window root "$picture"
echo "saved $picture"
