#!/usr/bin/env bash
# Rondelay heard through the Orca screen reader: the window opening with
# its shortcuts, rolls with the mouse and with the Roll shortcut, each
# spoken alone (never "push button", never the shortcuts again) with the
# value the pips show, then Exit. "Command1" is never heard. Skips where
# Orca cannot start.
#   orca-rondelay.sh PATH-TO-RONDELAY
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/atspi.sh"
source "$here/orca.sh"
source "$here/pips.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY}
start_xsession
start_atspi_session
start_orca
# Qt starts its bridge because a screen reader runs, as on a user's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
trap 'stop_orca; show_transcript; xsession_cleanup' EXIT

start_program "$program"
window=$(find_window 'Pipcaster by Orvandel') || fail "no window appeared: $(cat "$xsession_dir/program.log")"
wait_until 5 window_focused "$window" || fail "the window never got the keyboard focus"
heard_alone 0 'Nothing rolled yet' 'the focus sink, which has the focus at start' >/dev/null || exit 1
heard_alone 0 'Shortcuts: Ctrl\+R Roll, Ctrl\+Q Exit' "the window's shortcuts as it opens" >/dev/null || exit 1
read -r cx cy _ _ <<<"$(client_geometry "$window")"
shot=$xsession_dir/shot.png

face_shown() {
    wait_for_paint || true
    screenshot "$shot"
    face_of_spots "$(shown_spots "$shot" "$cx" "$cy")"
}

# Three rolls, two of them from the keyboard: each is spoken, a repeated
# value too, and what is spoken is what the pips show.
for how in click ctrl+r ctrl+r; do
    mark=$(spoken_mark)
    if [ "$how" = click ]; then
        click_twips "$window" 1170 5445 1545 510 # cmdRoll
    else
        xdotool key --clearmodifiers "$how"
    fi
    said=$(heard_alone "$mark" 'Rolled [1-6]' "the roll made with $how") || exit 1
    value=$(face_shown)
    [ "$said" = "Rolled $value" ] || fail "after $how Orca said \"$said\", the pips show \"$value\""
    never_heard "$mark" 'Shortcuts' "the shortcuts again after the roll made with $how"
    note "$how: Orca said \"$said\""
done
never_heard 0 'Command1' "the focus sink's caption"
never_heard 0 'push button' 'a result as a push button'

# Exit with the mouse: Qt's bridge keeps a copy of each key press until the
# screen reader's key listener answers, and a key that ended the program
# would leave its copy behind for the leak checker of the sanitizer run.
click_twips "$window" 1170 6030 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the program"
status=$(program_status)
[ "$status" = 0 ] || fail "Exit ended the program with status $status: $(cat "$xsession_dir/program.log")"
note "Exit ended the program"
echo "PASS"
