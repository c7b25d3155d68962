#!/usr/bin/env bash
# Resident memory of Rondelay Adv as a user meets it: the real program on a
# real X desktop (Xvfb and a window manager), the clipboard owned by another
# program (xclip), a long text pasted over the whole list again and again
# with Ctrl+A Ctrl+V, as many undos, then many-roll clicks until the list is
# nearly full. Then the list emptied both ways a user has, after a
# 10,000,000-roll click each time: Ctrl+A Delete (undoable), and Clear
# List; the peak is counted afresh from there. A paste too large to undo
# asks first, and is made. After each step it prints the list's length,
# VmRSS and VmHWM from /proc and the goal, 4 bytes a list character plus
# 64 MiB.
#
#     benchmarks/full-program/memory-pastes.sh build/full-program/rondelay-adv [CHARACTERS] [PASTES]
#
# CHARACTERS (9000000) is the pasted text's length, PASTES (30) how often it
# is pasted; PASTES 2 is select all and paste twice. Not a test: it prints figures and exits 0 unless a step fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/desktop/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV [CHARACTERS] [PASTES]}
characters=${2:-9000000}
pastes=${3:-30}
start_xsession
require_tools xclip
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared"

kib() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$APP_PID/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }

# Waits until the program has used no processor time for half a second:
# the paste, undo or click it was sent has been handled and painted.
wait_idle() {
    local before after
    after=$(cpu_ticks)
    while :; do
        before=$after
        sleep 0.5
        after=$(cpu_ticks)
        [ "$before" = "$after" ] && return 0
    done
}

length=0
# report STEP [LENGTH]: the goal is that of the list's length, or of LENGTH
# when the step began with a longer list.
report() {
    local rss hwm goal
    rss=$(kib VmRSS)
    hwm=$(kib VmHWM)
    goal=$(((4 * ${2:-$length} + 64 * 1048576) / 1024))
    printf '%-28s %10d %10.1f %10.1f %10.1f %8.2f\n' "$1" "$length" "$(bc <<<"scale=1; $rss / 1024")" \
        "$(bc <<<"scale=1; $hwm / 1024")" "$(bc <<<"scale=1; $goal / 1024")" "$(bc <<<"scale=2; $hwm / $goal")"
}

# The text: run-on values, as the list holds them, held by xclip.
text=$xsession_dir/paste.txt
awk -v n="$characters" 'BEGIN { s = ""; for (i = 0; i < 5000; i++) s = s " " (i * 7 % 6 + 1);
    while (n >= 10000) { printf "%s", s; n -= 10000 } printf "%s", substr(s, 1, n) }' >"$text"
xclip -selection clipboard -i "$text"

printf '%-28s %10s %10s %10s %10s %8s\n' step "list chars" "RSS MiB" "peak MiB" "goal MiB" "peak/goal"
wait_idle
report "started"

# A paste too large for the undo history asks first whether to make it
# without undo (a list as long pasted over one of more than 10,000,000
# characters): the answer is yes, and the step says it was asked.
asked=
answer_question() {
    asked=
    if xdotool search --onlyvisible --name '^Rondelay$' >/dev/null 2>&1; then
        xdotool key --clearmodifiers m # "Make the Change"
        wait_idle
        asked=", asked"
    fi
}

click_at "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)) # txtOP
for ((i = 1; i <= pastes; i++)); do
    xdotool key --clearmodifiers ctrl+a ctrl+v
    wait_idle
    answer_question
    length=$characters
    ((i == 1 || i == pastes)) && report "paste $i$asked"
done
for ((i = 1; i <= pastes; i++)); do
    xdotool key --clearmodifiers ctrl+z
    wait_idle
    ((i == 1 || i == pastes)) && report "undo $i"
done
# What the bounded history could undo: the list's length, read once
# through the clipboard (the program owns it from here on).
xdotool key --clearmodifiers ctrl+a ctrl+c
wait_idle
length=$(xclip -o -selection clipboard | wc -c)
wait_idle
report "copied the list"
click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # Option1(1)
click_twips "$main" 4815 5310 1005 420                     # txtINP
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 1000000
for ((i = 1; i <= 5 && length + 2000000 <= 20000000; i++)); do
    click_twips "$main" 1170 5040 1545 510 # cmdRoll
    wait_idle
    length=$((length + 2000000))
    report "1,000,000 rolls, click $i"
done

# Emptied by hand and by Clear List, each after one click that fills the
# list with 10,000,000 rolls. Select all and Delete keeps the list for undo,
# the box's own string handed over; the next click, after which the list
# could not be put back, lets it go. Clear List frees the text and the
# history.
echo 5 >"/proc/$APP_PID/clear_refs" # VmHWM from here on
roll_ten_million() {
    click_twips "$main" 4815 5310 1005 420 # txtINP
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 10000000
    click_twips "$main" 1170 5040 1545 510 # cmdRoll
    wait_idle
    length=20000000
    report "10,000,000 rolls"
}
click_at "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)) # txtOP
xdotool key --clearmodifiers ctrl+a Delete
wait_idle
before=$length
length=0
report "select all, Delete" "$before"
roll_ten_million
click_at "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)) # txtOP
xdotool key --clearmodifiers ctrl+a Delete
wait_idle
length=0
report "select all, Delete" 20000000
roll_ten_million
click_twips "$main" 1170 5670 1545 510 # Command2, Clear List
wait_idle
length=0
report "Clear List" 20000000
