#!/usr/bin/env bash
# Two monitors side by side (the X.Org dummy driver's DUMMY0 on the left at
# 0,0 and DUMMY1 on the right at 1920,0, the primary one) under a window
# manager: a first window opens centred on the monitor under the pointer;
# Rondelay Adv's simulation window opens on the monitor of the main window,
# and comes back on a monitor that is there when the one it was on has been
# switched off, while it was hidden or while it showed, also when the X
# server then moves the other monitor to the desktop's origin. Checked from
# outside with the windows' frames.
#   two-monitors.sh PATH-TO-PROGRAM [mixed STARTS | origin]
# With "mixed", the right monitor at scale 2, the pointer on it: the first
# window, started STARTS times, opens there at twice its size every time,
# under RONDELAY_TEST_WM's window manager (Openbox by default). With
# "origin", Rondelay Adv's windows when the monitor at the desktop's origin
# is switched off. Else the rest. Except with "mixed", under Openbox, which
# lets its user close any window.
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/checks.sh"

program=${1:?usage: $0 PATH-TO-PROGRAM [mixed STARTS | origin]}
mode=${2:-}
starts=${3:-1}
case $(basename "$program") in
rondelay) adv= ;;
rondelay-adv) adv=yes ;;
*) fail "unknown program $program" ;;
esac

if [ "$mode" = mixed ]; then wm=${RONDELAY_TEST_WM:-openbox}; else wm=openbox; fi
RONDELAY_TEST_WM=$wm start_dummy_xsession

both_monitors() {
    xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1920x1080 --pos 1920x0 --primary
}
xrandr --addmode DUMMY1 1920x1080
both_monitors

# Prints "x y width height" of a monitor, as RandR gives it now.
monitor() {
    xrandr --current --listmonitors | awk -v name="$1" '$NF == name {
        split($3, g, /[\/x+]/); print g[5], g[6], g[1], g[3] }'
}

# Whether window `id`'s frame is centred on monitor `name`; sets report.
report=
centred_on() {
    local name=$2
    frame_centred "$1" $(monitor "$name")
    local status=$?
    report="$frame_report ($name)"
    return $status
}

# Whether window `id`'s frame, title bar included, lies wholly within the
# area x y width height; sets report.
lies_within() {
    local id=$1 ax=$2 ay=$3 aw=$4 ah=$5 x y w h left right top bottom
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
    local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    report="frame at $fx,$fy (${fw}x$fh), the area $ax,$ay ${aw}x$ah"
    ((fx >= ax && fy >= ay && fx + fw <= ax + aw && fy + fh <= ay + ah))
}

expect_centred() {
    local id=$1 name=$2 what=$3
    wait_until 5 centred_on "$id" "$name" || fail "$what: $report"
    note "$what: $report"
}

# Moves window `id` to x, y as a user would drag it, and waits until it
# stands there, give or take its frame.
stands_at() {
    local x
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $NF}')
    ((x >= $2 - 30 && x <= $2 + 30))
}
move_window() {
    xdotool windowmove "$1" "$2" "$3"
    wait_until 5 stands_at "$1" "$2" || fail "window $1 did not move to $2,$3"
}

# Closes window `id` as a user would with the window manager's Alt+F4,
# which hides the simulation window, and waits until it has gone.
close_by_window_manager() {
    xdotool windowactivate --sync "$1"
    sleep 0.3
    xdotool key alt+F4
    wait_until 5 bash -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable" || fail "Alt+F4 left window $1 shown"
}

# Ends the program and waits until its window has gone, so that the next
# program's window is not taken for it.
no_main_window() {
    ! xdotool search --name 'Pipcaster by Orvandel' >/dev/null 2>&1
}
stop_program() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    wait_until 5 no_main_window || fail "the main window outlived its program"
}

if [ "$mode" = mixed ]; then
    # The right monitor at scale 2, the pointer on it: the window opens
    # there at twice its size. Taking a window in hand, Openbox puts its
    # frame at the desktop's origin for a moment, which the program must
    # not take for the window's place; that went wrong once in some dozens
    # of starts, so the window is started many times.
    xdotool mousemove 2880 540
    case $adv in yes) expected=1012 ;; *) expected=518 ;; esac
    for ((start = 1; start <= starts; start++)); do
        QT_SCREEN_SCALE_FACTORS="DUMMY0=1;DUMMY1=2" start_program "$program"
        main=$(find_window 'Pipcaster by Orvandel') || fail "start $start: no main window appeared: $(cat "$xsession_dir/program.log")"
        wait_until 5 centred_on "$main" DUMMY1 || fail "start $start of $starts, DUMMY1 at scale 2, the main window: $report"
        read -r _ _ width _ <<<"$(client_geometry "$main")"
        [ "$width" = "$expected" ] || fail "start $start of $starts: at scale 2 the main window is $width pixels wide, not $expected"
        stop_program
    done
    note "DUMMY1 at scale 2, the main window, $starts starts: $report, $expected pixels wide"
    echo PASS
    exit 0
fi

if [ "$mode" = origin ]; then
    # "origin": the simulation window opens on the left monitor, the one at
    # the desktop's origin, beside the main window, and is hidden there; the
    # main window is moved to the right monitor; the left one is switched off,
    # and the X server moves the right one to the origin. The main window goes
    # along with its monitor; Simulation shows the simulation window again
    # wholly on the monitor that is left. Nothing here asks RandR for its
    # monitors before the end: a query before the switch makes Qt see the
    # move, which it otherwise misses.
    left="0 0 1920 1080"
    xdotool mousemove 960 540
    start_program "$program"
    main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
    wait_until 5 frame_centred "$main" $left || fail "the pointer on the left monitor, the main window: $frame_report"
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool key shift+Tab Return
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
    wait_until 5 frame_centred "$simulation" $left || fail "the simulation window: $frame_report"
    # The window manager tells the program of the move before it asks it to
    # close the simulation window, so once that window has gone the program
    # knows where the main window is.
    move_window "$main" 2400 200
    close_by_window_manager "$simulation"
    xrandr --output DUMMY0 --off
    # Both windows are to lie on the one monitor left, once the X server has
    # moved it to the origin; both are checked before the test ends.
    wrong=()
    if wait_until 5 lies_within "$main" $left; then
        note "the left monitor switched off, the main window: $report"
    else
        wrong+=("the left monitor switched off, the main window: $report")
    fi
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool key Return # the count box has the focus since Shift+Tab
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation did not show its window again"
    if wait_until 5 lies_within "$simulation" $left; then
        note "shown again after the left monitor went, the simulation window: $report"
    else
        wrong+=("shown again after the left monitor went, the simulation window: $report")
    fi
    [ "$(monitor DUMMY1)" = "$left" ] || wrong+=("the X server left DUMMY1 at $(monitor DUMMY1) when DUMMY0 went")
    ((${#wrong[@]} == 0)) || fail "$(printf '%s; ' "${wrong[@]}")"
    echo PASS
    exit 0
fi

# A first window opens where the pointer is, the primary monitor or not.
for name in DUMMY1 DUMMY0; do
    read -r mx my mw mh <<<"$(monitor "$name")"
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
    start_program "$program"
    main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
    expect_centred "$main" "$name" "the pointer on $name, the main window"
    stop_program
done

if [ -z "$adv" ]; then
    echo PASS
    exit 0
fi

# The main window opened on the left, then moved to the right; the pointer
# stays on the left. Simulation (Enter in the count box, which Shift+Tab
# reaches from the focus sink) opens its window on the right.
xdotool mousemove 960 540
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
expect_centred "$main" DUMMY0 "the pointer on DUMMY0, the main window"
move_window "$main" 2400 200
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key shift+Tab Return
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
expect_centred "$simulation" DUMMY1 "the main window on DUMMY1, the simulation window"

# The main window moved back to the left; the simulation window, still on
# the right, closed by the window manager, which hides it; the right
# monitor switched off; Simulation shows it again, on the left.
move_window "$main" 300 200
close_by_window_manager "$simulation"
xrandr --output DUMMY1 --off
sleep 0.5
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key Return # the count box has the focus since Shift+Tab
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation did not show its window again"
expect_centred "$simulation" DUMMY0 "shown again after its monitor went away, the simulation window"

# The right monitor comes back; the simulation window is moved onto it, and
# the monitor is switched off while the window shows.
both_monitors
sleep 0.5
move_window "$simulation" 2400 200
xrandr --output DUMMY1 --off
expect_centred "$simulation" DUMMY0 "its monitor switched off while it showed, the simulation window"

echo PASS
