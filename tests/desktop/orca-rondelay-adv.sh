#!/usr/bin/env bash
# Rondelay Adv heard through the Orca screen reader: the window opening, a
# roll with the mouse and one with its shortcut, Tab through the list and
# the options to the count box, a count rolled, the shortcuts asked for
# again with Tab, the list's context menu by mouse and by the menu key, a
# refused paste, Clear List, the simulation window opening, its Clear List
# and a batch, and its fairness window's face table from the first row.
# Each result must be heard exactly once and alone (never "push button",
# never the shortcuts after it), what is heard must be what the pips show
# and the batch's six counts, and "Command1" is never heard. Skips where
# Orca cannot start.
#   orca-rondelay-adv.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/atspi.sh"
source "$here/orca.sh"
source "$here/pips.sh"
source "$here/checks.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
require_tools xclip
start_xsession
# A key held down (Return, below) presses once, as a hand that holds it
# a moment expects.
xset r off
start_atspi_session
start_orca
# Qt starts its bridge because a screen reader runs, as on a user's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
trap 'stop_orca; show_transcript; xsession_cleanup' EXIT

keys='Shortcuts: Ctrl\+R Roll, Ctrl\+L Clear List, Ctrl\+Q Exit'
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
wait_until 5 window_focused "$main" || fail "the main window never got the keyboard focus"
# Clicked only once placed: the window moves as the window manager frames it.
wait_until 10 frame_placed "$main" || fail "the main window was never placed: $frame_report"
heard_alone 0 'Nothing rolled yet' 'the focus sink, which has the focus at start' >/dev/null || exit 1
heard_alone 0 "$keys" "the window's shortcuts as it opens" >/dev/null || exit 1
note "Open: Orca said the window's shortcuts once, and \"Nothing rolled yet\""
read -r cx cy _ _ <<<"$(client_geometry "$main")"
shot=$xsession_dir/shot.png

# The value the pips show after a roll.
face_shown() {
    wait_for_paint || true
    screenshot "$shot"
    face_of_spots "$(shown_spots "$shot" "$cx" "$cy")"
}

# The program's windows that show, its popup menus among them.
shown_windows() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort
}
menu_closed() {
    [ "$(shown_windows)" = "$windows_without_menu" ]
}

# A right-click as a hand makes it, the button held a moment.
right_click_twips() {
    local window=$1 left=$2 top=$3 width=$4 height=$5
    xdotool mousemove --window "$window" $(((left + width / 2) / 15)) $(((top + height / 2) / 15))
    xdotool mousedown 3
    sleep 0.3
    xdotool mouseup 3
}

# Roll Once, then Roll.
click_at "$main" $((3600 / 15 + 8)) $(((4815 + 187) / 15)) # Option1(0), at its round mark
wait_spoken 10 'Roll Once' >/dev/null || fail "Orca did not speak the option clicked"
mark=$(spoken_mark)
click_twips "$main" 1170 5040 1545 510 # cmdRoll
value=$(face_shown)
[ -n "$value" ] || fail "the pips show no face after Roll"
said=$(heard_alone "$mark" 'Rolled [1-6]' 'the roll') || exit 1
[ "$said" = "Rolled $value" ] || fail "Orca said \"$said\", the pips show $value"
never_heard "$mark" 'Shortcuts' 'the shortcuts again after a roll'
note "Roll: Orca said \"$said\""

# The same from the keyboard: Roll's shortcut.
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+r
said=$(heard_alone "$mark" 'Rolled [1-6]' 'the roll made with Ctrl+R') || exit 1
value=$(face_shown)
[ "$said" = "Rolled $value" ] || fail "after Ctrl+R Orca said \"$said\", the pips show $value"
note "Ctrl+R: Orca said \"$said\""

# Tab from the sink to the list, the options and the count box: the gap of
# "Roll for                times" is heard as N, the box that follows.
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 'Output values' >/dev/null || fail "Orca did not name the list on Tab"
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 'Roll Once' >/dev/null || fail "Orca was silent on Tab to the option in the frame"
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 '^Roll for N times' >/dev/null || fail "Orca did not say Roll for N times on Tab to the option"
wait_spoken_after "$mark" 10 '^N is the number of rolls, typed in the box that follows' >/dev/null ||
    fail "Orca did not say what N is"
mark=$(spoken_mark)
xdotool key Tab
wait_spoken_after "$mark" 10 '^Number of rolls' >/dev/null || fail "Orca did not name the count box on Tab"
note "Tab: Orca named the list, \"Roll Once\", \"Roll for N times\" with what N is, and the count box"

# A count of 3, Roll for N times chosen from the keyboard, Roll.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 3
mark=$(spoken_mark)
xdotool key shift+Tab
wait_spoken_after "$mark" 10 '^Roll for N times' >/dev/null || fail "Orca was silent on Shift+Tab to Roll for N times"
mark=$(spoken_mark)
xdotool key space
# Clicked once the option is selected: Qt's bridge holds each key until the
# screen reader has seen it, and a click meanwhile would come first.
wait_spoken_after "$mark" 10 '^selected' >/dev/null || fail "Space did not select Roll for N times"
mark=$(spoken_mark)
click_twips "$main" 1170 5040 1545 510 # cmdRoll
said=$(heard_alone "$mark" 'Rolled 3 times, the last [1-6]' 'a count of 3 rolled') || exit 1
value=$(face_shown)
[ "$said" = "Rolled 3 times, the last $value" ] || fail "Orca said \"$said\", the pips show $value"
note "A count: Orca said \"$said\""

# The shortcuts on request: Tab away from the sink and back.
xdotool key Tab
mark=$(spoken_mark)
xdotool key shift+Tab
wait_spoken_after "$mark" 10 "^$keys" >/dev/null || fail "Orca did not tell the shortcuts when Shift+Tab came to the sink"
note "Shift+Tab to the sink: Orca said the result and the shortcuts"

# The list's context menu with the mouse, then with the menu key: each
# opens on its first entry that can be chosen, which Orca says.
windows_without_menu=$(shown_windows)
mark=$(spoken_mark)
right_click_twips "$main" 4275 585 3030 3705 # txtOP
said=$(wait_spoken_after "$mark" 10 '^Select All') || fail "Orca was silent as the list's context menu opened by mouse"
note "The context menu by mouse: Orca said \"$said\""
xdotool key Escape
wait_until 5 menu_closed || fail "Esc did not close the context menu"
mark=$(spoken_mark)
xdotool key Menu
said=$(wait_spoken_after "$mark" 10 '^Select All') || fail "Orca was silent as the list's context menu opened by the menu key"
note "The context menu by the menu key: Orca said \"$said\""
xdotool key Escape
wait_until 5 menu_closed || fail "Esc did not close the context menu"

# A paste longer than the list can ever hold is refused, and said so.
head -c 20000001 /dev/zero | tr '\0' '5' | xclip -selection clipboard
# Orca reads each new clipboard text at its next wake-up, a key, and xclip
# answers no one else while it hands over 20 MB, more than the box waits
# for an owner (a second). A hand's paste comes a moment after the copy:
# Orca is woken with a lone Shift and has its read first.
owner_answers() { timeout 0.3 xclip -selection clipboard -o -t TARGETS >/dev/null 2>&1; }
owner_busy() { ! owner_answers; }
xdotool key --clearmodifiers shift
wait_until 3 owner_busy || true
wait_until 20 owner_answers || fail "xclip never answered for the clipboard"
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+v
said=$(heard_alone "$mark" 'Refused: the box is full' 'the paste refused') || exit 1
note "A refused paste: Orca said \"$said\""

# Clear List from the keyboard, as the simulation window's says it.
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+l
heard_alone "$mark" 'List cleared' 'Clear List' >/dev/null || exit 1
note "Clear List: Orca said \"List cleared\""

# The simulation window, opened with Enter from the count box: its
# shortcuts as it opens, its count box heard as the N of its "Roll for N
# times", its Clear List, and a batch of 7 from the keyboard. (Opened with
# the mouse, Orca is at times silent: its handler of the button's release
# takes the new window as the active one before the window's own event
# comes, and Qt tells the count box's caret before its focus, which moves
# Orca's focus there unspoken.)
mark=$(spoken_mark)
xdotool key shift+Tab shift+Tab # from the list over the sink to the count box
wait_spoken_after "$mark" 10 '^Number of rolls' >/dev/null || fail "Orca did not speak the count box on Shift+Tab"
mark=$(spoken_mark)
xdotool key Return # Command3, "Simulation", the default button
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
wait_until 5 window_focused "$simulation" || fail "the simulation window never got the keyboard focus"
heard_alone "$mark" "$keys" "the simulation window's shortcuts as it opens" >/dev/null || exit 1
wait_spoken_after "$mark" 10 '^Roll for N times text' >/dev/null || fail "Orca did not say the count box as the N of Roll for N times"
note "The simulation window: Orca said its shortcuts and \"Roll for N times text\""
mark=$(spoken_mark)
xdotool key --clearmodifiers ctrl+l
heard_alone "$mark" 'List and report cleared' "the simulation window's Clear List" >/dev/null || exit 1
note "Clear List: Orca said \"List and report cleared\""
mark=$(spoken_mark)
xdotool key shift+Tab shift+Tab # from the sink over the list to the count box
wait_spoken_after "$mark" 10 '^Roll for N times text' >/dev/null || fail "Orca did not speak the count box on Shift+Tab"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 7
mark=$(spoken_mark)
xdotool key Return
said=$(heard_alone "$mark" '7 rolls: ones [0-9]+, twos [0-9]+, threes [0-9]+, fours [0-9]+, fives [0-9]+, sixes [0-9]+' 'the batch') || exit 1
[[ $said =~ ^7\ rolls:\ ones\ ([0-9]+),\ twos\ ([0-9]+),\ threes\ ([0-9]+),\ fours\ ([0-9]+),\ fives\ ([0-9]+),\ sixes\ ([0-9]+)$ ]] ||
    fail "Orca said \"$said\", which is not a batch's six counts"
sum=0
for face in 1 2 3 4 5 6; do sum=$((sum + BASH_REMATCH[face])); done
[ "$sum" = 7 ] || fail "the six counts Orca said add up to $sum, not 7"
note "Batch: Orca said \"$said\""
never_heard 0 'Command1' 'the focus sink'"'"'s caption'
never_heard 0 'push button' 'a result as a push button'

# The report's Fairness…, from the keyboard (Tab from the sink reaches the
# check box, then the report), and Tab through the fairness window: the
# face table is read from its first row, and the overall verdict is heard.
xdotool key Tab Tab
sleep 0.5
mark=$(spoken_mark)
xdotool key Menu
# It opens on Paste, with the clipboard holding text, else on Select All.
wait_spoken_after "$mark" 10 '^(Paste|Select All)' >/dev/null || fail "Orca was silent as the report's context menu opened"
xdotool key Up Up
wait_spoken_after "$mark" 10 '^Fairness' >/dev/null || fail "Orca did not say the report's Fairness… entry"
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
said=$(wait_spoken_after "$mark" 10 'Face 1: [0-9]+') || fail "Orca did not read the face table's first row, Face 1, as Tab came to the table"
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

# Exit with the mouse, as in orca-rondelay.sh.
click_twips "$simulation" 4185 6300 1545 510 # the simulation window's cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the program"
status=$(program_status)
[ "$status" = 0 ] || fail "Exit ended the program with status $status: $(cat "$xsession_dir/program.log")"
echo "PASS"
