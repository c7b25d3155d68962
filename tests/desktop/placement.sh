#!/usr/bin/env bash
# The main window's frame, title bar included, centred on the screen at a
# display scale above 1, under IceWM with a title bar taller than its
# theme's: the window manager gives the frame's size in device pixels.
#   placement.sh PATH-TO-PROGRAM SCALE
# SCALE is a QT_SCALE_FACTOR, or dpi192 for the X resource Xft.dpi: 192
# alone, as a desktop set to 200% has.
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/checks.sh"

program=${1:?usage: $0 PATH-TO-PROGRAM SCALE}
scale=${2:?usage: $0 PATH-TO-PROGRAM SCALE}

RONDELAY_TEST_WM=icewm RONDELAY_TEST_TITLE_HEIGHT=41 start_xsession 1920x1200
if [ "$scale" = dpi192 ]; then
    require_tools xrdb
    xrdb -merge <<<'Xft.dpi: 192'
else
    export QT_SCALE_FACTOR=$scale
fi
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
read -r _ _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
wait_until 3 frame_placed "$main" || fail "at scale $scale: $(frame_placed "$main" 2>&1 >/dev/null; echo "$frame_report")"
note "at scale $scale with a title bar of $top pixels: $frame_report"
echo PASS
