#!/usr/bin/env bash
# Rondelay on a real desktop, worked as a person would: its window, a few
# clicks of Roll read back from the screen, and Exit.
#   e2e-rondelay.sh PATH-TO-RONDELAY
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/pips.sh"
source "$here/checks.sh"

rondelay=${1:?usage: $0 PATH-TO-RONDELAY}
start_xsession
start_program "$rondelay"
window=$(find_window 'Pipcaster by Orvandel') || fail "no window appeared: $(cat "$xsession_dir/program.log")"
check_window "$window" "     Pipcaster by Orvandel" 259 468

read -r cx cy _ _ <<<"$(client_geometry "$window")"
shot=$xsession_dir/shot.png
label_hash() {
    # Label1 (1845, 4860, 1500 x 420 twips) as the screen shows it.
    convert "$shot" -crop "100x28+$((cx + 123))+$((cy + 324))" +repage -depth 8 gray:- | md5sum | cut -c1-32
}
label_blank() {
    [ "$(convert "$shot" -crop "100x28+$((cx + 123))+$((cy + 324))" +repage -colorspace Gray -format '%[fx:minima]' info:)" = 1 ]
}

wait_for_paint || true
screenshot "$shot"
[ -z "$(shown_spots "$shot" "$cx" "$cy")" ] || fail "the cube is not blank at start: $(shown_spots "$shot" "$cx" "$cy")"
label_blank || fail "Label1 is not empty at start"

# Enter, space and Esc do nothing in this window.
wait_until 5 window_focused "$window" || fail "the window never got the keyboard focus"
xdotool key Escape Return space
# The window takes input in order: once a Roll clicked after the keys shows
# a value, the keys have been handled too.
click_twips "$window" 1170 5445 1545 510 # cmdRoll
label_shown() { screenshot "$shot" && ! label_blank; }
wait_until 5 label_shown || fail "Roll after Esc, Enter and space showed no value"
program_running || fail "a key ended the program"

# Roll until every face has come up. Each roll must light exactly one face
# pattern, and Label1 must change with the pips: one look of the label for
# each face value, a different one for each.
declare -A label_for_value=() value_for_label=()
rolls=0
while ((${#label_for_value[@]} < 6)); do
    ((rolls < 80)) || fail "after $rolls rolls only the faces ${!label_for_value[*]} came up"
    click_twips "$window" 1170 5445 1545 510 # cmdRoll
    rolls=$((rolls + 1))
    wait_for_paint || fail "the window kept changing after roll $rolls"
    screenshot "$shot"
    spots=$(shown_spots "$shot" "$cx" "$cy")
    value=$(face_of_spots "$spots")
    [ -n "$value" ] || fail "roll $rolls lit spots ($spots), which are no face"
    ! label_blank || fail "Label1 is empty after roll $rolls"
    hash=$(label_hash)
    if [ -n "${label_for_value[$value]:-}" ] && [ "${label_for_value[$value]}" != "$hash" ]; then
        fail "face $value came up with two different texts in Label1"
    fi
    if [ -n "${value_for_label[$hash]:-}" ] && [ "${value_for_label[$hash]}" != "$value" ]; then
        fail "Label1 looked the same for faces ${value_for_label[$hash]} and $value"
    fi
    label_for_value[$value]=$hash
    value_for_label[$hash]=$value
done
note "$rolls rolls lit every face, each with its own Label1"

click_twips "$window" 1170 6030 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the program"
status=$(program_status)
[ "$status" = 0 ] || fail "Exit ended the program with status $status"
note "Exit ended the program with status 0"
echo "PASS"
