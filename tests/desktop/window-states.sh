#!/usr/bin/env bash
# What a window manager and other clients may do to the programs' windows,
# on a real desktop: full screen and resize requests leave the size alone,
# a minimised simulation window comes back on Simulation, a native window
# destroyed by another client ends the program as a close request does, and
# on a screen smaller than the window the title bar stays on the screen.
#   window-states.sh PATH-TO-PROGRAM [SCREEN-SIZE]
# The window manager is RONDELAY_TEST_WM's (icewm or openbox).
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/checks.sh"

program=${1:?usage: $0 PATH-TO-PROGRAM [SCREEN-SIZE]}
screen=${2:-1280x1024}
case $(basename "$program") in
rondelay) width=259 height=468 adv= ;;
rondelay-adv) width=506 height=470 adv=yes ;;
*) fail "unknown program $program" ;;
esac

start_xsession "$screen"
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
check_window "$main" "     Pipcaster by Orvandel" "$width" "$height"

client_size() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    echo "${w}x$h"
}
size_is() { [ "$(client_size "$1")" = "$2" ]; }

if [ "$screen" != 1280x1024 ]; then
    # The title bar (the frame's top edge) lies on the screen.
    read -r x y _ _ <<<"$(client_geometry "$main")"
    read -r left _ top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
    read -r wx wy _ _ <<<"$(work_area)"
    ((x - left >= wx && y - top >= wy)) || fail "the frame's top-left corner is off the screen at $((x - left)),$((y - top))"
    note "on a $screen screen the frame starts at $((x - left)),$((y - top))"
    echo PASS
    exit 0
fi

# Requests to resize: the window keeps its size, and so the focus sink
# beyond its right edge stays out of sight.
wait_until 5 window_focused "$main" || fail "the window never got the keyboard focus"
if [ "$XSESSION_WM" = icewm ]; then
    xdotool key alt+F11 # IceWM's full screen
    sleep 0.5
    wait_until 5 size_is "$main" "${width}x$height" || fail "after Alt+F11 the window is $(client_size "$main")"
    ! xprop -id "$main" _NET_WM_STATE | grep -q FULLSCREEN || fail "the window stayed full screen"
fi
xdotool windowsize "$main" 700 700
sleep 0.5
wait_until 5 size_is "$main" "${width}x$height" || fail "after a resize request the window is $(client_size "$main")"
note "full screen and resize requests leave the window ${width}x$height"

if [ -n "$adv" ]; then
    click_twips "$main" 1170 6300 1545 510 # Command3, "Simulation"
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
    xdotool windowminimize "$simulation"
    if [ "$XSESSION_WM" = icewm ]; then
        # IceWM honours the hints, which offer no minimise.
        sleep 0.5
        window_viewable "$simulation" || fail "IceWM minimised the window although its hints allow no minimise"
        note "IceWM does not minimise the simulation window, as its hints ask"
    else
        # Openbox minimises whatever the hints say.
        wait_until 5 bash -c "! xwininfo -id $simulation | grep -q IsViewable" || fail "the simulation window did not minimise"
        click_twips "$main" 1170 6300 1545 510
        wait_until 5 window_viewable "$simulation" || fail "Simulation did not bring the minimised window back"
        note "Simulation brings the minimised simulation window back"
    fi

    # Destroyed, the simulation window goes as a close request takes it;
    # Simulation opens it again.
    xdotool windowclose "$simulation"
    sleep 0.3
    program_running || fail "destroying the simulation window ended the program"
    click_twips "$main" 1170 6300 1545 510
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation did not open the window again after it was destroyed"
    check_window "$simulation" "     Pipcasting by Orvandel" 398 470
    note "a destroyed simulation window opens again"
fi

xdotool windowclose "$main"
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "the program kept running after its window was destroyed"
status=$(program_status)
[ "$status" = 0 ] || fail "the program ended with status $status after its window was destroyed"
note "a destroyed main window ends the program with status 0"
echo PASS
