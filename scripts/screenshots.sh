#!/usr/bin/env bash
# Makes the README's screenshots: starts each program on a virtual desktop
# (Xvfb and a window manager), clicks as a person would, and writes the
# window with its title bar into docs/:
#   rondelay-rolled.png        Rondelay after a roll
#   rondelay-rolled-scale2.png the same at QT_SCALE_FACTOR=2
#   rondelay-adv-main.png      Rondelay Adv's main window after five rolls
#   rondelay-adv-simulation.png its simulation window after a batch of 60
# Usage: scripts/screenshots.sh [BUILD-DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source tests/desktop/xsession.sh
mkdir -p docs

# Writes the window `id`, frame included, to `file`.
shoot_window() {
    local id=$1 file=$2 x y w h left right top bottom
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
    wait_for_paint || true
    screenshot "$xsession_dir/screen.png"
    convert "$xsession_dir/screen.png" \
        -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage "$file"
    echo "wrote $file"
}

ends() {
    wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null"
}

start_xsession 1280x1024

start_program "$build/single-roll-program/rondelay"
window=$(find_window 'Pipcaster by Orvandel')
click_twips "$window" 1170 5445 1545 510 # Roll
shoot_window "$window" docs/rondelay-rolled.png
click_twips "$window" 1170 6030 1545 510 # Exit
ends

QT_SCALE_FACTOR=2 start_program "$build/single-roll-program/rondelay"
window=$(find_window 'Pipcaster by Orvandel')
click_twips "$window" $((1170 * 2)) $((5445 * 2)) $((1545 * 2)) $((510 * 2))
shoot_window "$window" docs/rondelay-rolled-scale2.png
click_twips "$window" $((1170 * 2)) $((6030 * 2)) $((1545 * 2)) $((510 * 2))
ends

start_program "$build/full-program/rondelay-adv"
main=$(find_window 'Pipcaster by Orvandel')
click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # "Roll for times"
click_twips "$main" 4815 5310 1005 420                     # the count
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 5
click_twips "$main" 1170 5040 1545 510 # Roll
shoot_window "$main" docs/rondelay-adv-main.png
click_twips "$main" 1170 6300 1545 510 # Simulation
simulation=$(find_window 'Pipcasting by Orvandel')
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 60
click_twips "$simulation" 315 6300 1545 510 # Roll
shoot_window "$simulation" docs/rondelay-adv-simulation.png
xdotool key Escape
ends
