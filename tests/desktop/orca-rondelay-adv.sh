#!/usr/bin/env bash
# Rondelay Adv heard through the Orca screen reader: the window opening, a
# roll with the mouse and one with its shortcut, Tab to an option inside the
# frame, Clear List, a batch of the simulation window, its fairness window
# opened and worked with Tab, and the simulation window's Clear List.
# Each result must be heard exactly once, and what is heard must be what the
# pips show and the batch's six counts. Skips where Orca cannot start.
#   orca-rondelay-adv.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/atspi.sh"
source "$here/orca.sh"
source "$here/pips.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
start_xsession
start_atspi_session
start_orca
# Qt starts its bridge because a screen reader runs, as on a user's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
trap 'stop_orca; show_transcript; xsession_cleanup' EXIT

start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
wait_until 5 window_focused "$main" || fail "the main window never got the keyboard focus"
wait_spoken 10 'Nothing rolled yet' >/dev/null || fail "Orca never spoke the focus sink, which has the focus at start"
wait_spoken 10 'Shortcuts: Ctrl\+R Roll, Ctrl\+L Clear List, Ctrl\+Q Exit' >/dev/null ||
    fail "Orca did not tell the window's shortcuts"
read -r cx cy _ _ <<<"$(client_geometry "$main")"
shot=$xsession_dir/shot.png

# The value the pips show after a roll.
face_shown() {
    wait_for_paint || true
    screenshot "$shot"
    face_of_spots "$(shown_spots "$shot" "$cx" "$cy")"
}

# Roll Once, then Roll.
click_at "$main" $((3600 / 15 + 8)) $(((4815 + 187) / 15)) # Option1(0), at its round mark
mark=$(spoken_mark)
click_twips "$main" 1170 5040 1545 510 # cmdRoll
value=$(face_shown)
[ -n "$value" ] || fail "the pips show no face after Roll"
said=$(heard_once "$mark" 'Rolled [1-6]' 'the roll' | grep -o 'Rolled [1-6]') || exit 1
[ "$said" = "Rolled $value" ] || fail "Orca said \"$said\", the pips show $value"
note "Roll: Orca said \"$said\""

# The same from the keyboard: Roll's shortcut.
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+r
said=$(heard_once "$mark" 'Rolled [1-6]' 'the roll made with Ctrl+R' | grep -o 'Rolled [1-6]') || exit 1
value=$(face_shown)
[ "$said" = "Rolled $value" ] || fail "after Ctrl+R Orca said \"$said\", the pips show $value"
note "Ctrl+R: Orca said \"$said\""

# Tab from the sink to the list and on to the option inside the frame.
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 'Output values' >/dev/null || fail "Orca did not name the list on Tab"
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 'Roll Once' >/dev/null || fail "Orca was silent on Tab to the option in the frame"
note "Tab: Orca named the list and the option \"Roll Once\""

# Clear List from the keyboard, as the simulation window's says it.
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+l
heard_once "$mark" 'List cleared' 'Clear List' >/dev/null || exit 1
note "Clear List: Orca said \"List cleared\""

# A batch of 7 in the simulation window, from the keyboard.
click_twips "$main" 1170 6300 1545 510 # Command3, "Simulation"
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
wait_until 5 window_focused "$simulation" || fail "the simulation window never got the keyboard focus"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 7
mark=$(spoken_mark)
xdotool key Return
said=$(heard_once "$mark" '7 rolls:' 'the batch' | grep -o '7 rolls:.*' | sed 's/ push button$//') || exit 1
[[ $said =~ ^7\ rolls:\ ones\ ([0-9]+),\ twos\ ([0-9]+),\ threes\ ([0-9]+),\ fours\ ([0-9]+),\ fives\ ([0-9]+),\ sixes\ ([0-9]+)$ ]] ||
    fail "Orca said \"$said\", which is not a batch's six counts"
sum=0
for face in 1 2 3 4 5 6; do sum=$((sum + BASH_REMATCH[face])); done
[ "$sum" = 7 ] || fail "the six counts Orca said add up to $sum, not 7"
note "Batch: Orca said \"$said\""

# The report's Fairness…, from the keyboard (Tab from the sink reaches the
# check box, then the report), and Tab through the fairness window: the
# face table's rows are read with their faces, and the overall verdict is
# heard.
xdotool key Tab Tab
sleep 0.5
mark=$(spoken_mark)
xdotool key Menu
sleep 0.5
xdotool key Up Up
# Return released only once the menu has gone: Qt's bridge keeps a copy of
# each key event until the screen reader answers for it, and a copy whose
# receiver has been deleted meanwhile (the menu) is never freed, which the
# sanitizer build's leak checker counts.
xdotool keydown Return
sleep 1.5
xdotool keyup Return
wait_spoken_after "$mark" 10 'Fairness of the last batch' >/dev/null || fail "Orca did not speak the fairness window opening"
wait_spoken_after "$mark" 10 'Bar chart' >/dev/null || fail "Orca did not speak the bar chart, where the fairness window opens"
mark=$(spoken_mark)
xdotool key Tab
sleep 1
xdotool key Down
said=$(wait_spoken_after "$mark" 10 'Face [1-6]: [0-9]+') || fail "Orca read the face table's rows without their faces"
note "Fairness window, the table: Orca said \"$said\""
mark=$(spoken_mark)
for _ in 1 2 3 4 5 6; do
    xdotool key Tab
    sleep 0.7
    tail -n +$((mark + 1)) "$orca_transcript" | grep -q 'Overall verdict: ' && break
done
said=$(wait_spoken_after "$mark" 5 'Overall verdict: ') || fail "Orca never spoke the overall verdict"
note "Fairness window, the verdict: Orca said \"$said\""
xdotool key Escape
sleep 0.5

mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+l
heard_once "$mark" 'List and report cleared' "the simulation window's Clear List" >/dev/null || exit 1
note "Clear List: Orca said \"List and report cleared\""

# Exit with the mouse, as in orca-rondelay.sh.
click_twips "$simulation" 4185 6300 1545 510 # the simulation window's cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the program"
status=$(program_status)
[ "$status" = 0 ] || fail "Exit ended the program with status $status: $(cat "$xsession_dir/program.log")"
echo "PASS"
