#!/usr/bin/env bash
# Rondelay Adv on a real desktop, worked as a person would: roll a typed
# count, copy the list through the clipboard and compare it with the pips on
# the screen, open the simulation window, roll a batch, copy its report, and
# end the program with Esc.
#   e2e-rondelay-adv.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/pips.sh"
source "$here/checks.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
start_xsession
require_tools xclip
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
check_window "$main" "     Pipcaster by Orvandel" 506 470

# Copies the whole text of the text box at (x, y) of `window` and prints it.
copy_text_box() {
    local window=$1 x=$2 y=$3
    printf '' | xclip -selection clipboard # so that a copy that fails shows
    click_at "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local text=
    wait_until 5 bash -c '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]' || true
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# Types `text` over the whole text of the focused text box.
retype() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
}

# Roll for 5 times: the option, the count box, Roll.
click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # Option1(1), at its round mark
click_twips "$main" 4815 5310 1005 420                     # txtINP
retype 5
click_twips "$main" 1170 5040 1545 510 # cmdRoll
wait_for_paint || fail "the main window kept changing after Roll"

list=$(copy_text_box "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)))
note "list: \"$list\""
[[ $list =~ ^(\ [1-6]){5}$ ]] || fail "the list \"$list\" is not five space-digit pairs"

read -r cx cy _ _ <<<"$(client_geometry "$main")"
shot=$xsession_dir/shot.png
screenshot "$shot"
spots=$(shown_spots "$shot" "$cx" "$cy")
value=$(face_of_spots "$spots")
[ "$value" = "${list: -1}" ] || fail "the pips ($spots) show \"$value\", the list ends in ${list: -1}"
note "the pips show ${list: -1}, the last value of the list"

# The simulation window: its count box has the focus when it opens.
click_twips "$main" 1170 6300 1545 510 # Command3, "Simulation"
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
check_window "$simulation" "     Pipcasting by Orvandel" 398 470
wait_until 5 window_focused "$simulation" || fail "the simulation window never got the keyboard focus"
retype 7
click_twips "$simulation" 315 6300 1545 510 # cmdRoll
wait_for_paint || fail "the simulation window kept changing after Roll"

report=$(copy_text_box "$simulation" $(((4725 + 502) / 15)) $(((450 + 2100) / 15)))
note "report: $(tr '\n' '|' <<<"$report")"
[ "$(head -n1 <<<"$report")" = "" ] || fail "the report does not begin with an empty line"
lines=$(tail -n +2 <<<"$report")
[ "$(wc -l <<<"$lines")" = 6 ] || fail "the report has $(wc -l <<<"$lines") lines after the empty one, not 6"
sum=0 face=0
while IFS= read -r line; do
    face=$((face + 1))
    [[ $line =~ ^\ $face\ -\ \ ([0-9]+)$ ]] || fail "report line \"$line\" is not face $face's count"
    sum=$((sum + BASH_REMATCH[1]))
done <<<"$lines"
[ "$sum" = 7 ] || fail "the six counts add up to $sum, not 7"
sim_list=$(copy_text_box "$simulation" $(((90 + 2235) / 15)) $(((495 + 2100) / 15)))
[[ $sim_list =~ ^(\ [1-6]){7}$ ]] || fail "the simulation list \"$sim_list\" is not seven space-digit pairs"
note "the batch of 7: the list holds 7 values, the counts add up to 7"

# Esc presses Exit, which ends the whole program.
wait_until 5 window_focused "$simulation" || fail "the simulation window does not have the keyboard focus"
xdotool key Escape
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Esc did not end the program"
status=$(program_status)
[ "$status" = 0 ] || fail "Esc ended the program with status $status"
note "Esc ended the program with status 0"
echo "PASS"
