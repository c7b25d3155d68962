#!/usr/bin/env bash
# Rondelay Adv when memory runs out, as a user meets it: the real program on
# a real X desktop, its address space limited (prlimit --as) to its idle
# size plus a margin. Three steps, each in a program of its own:
#   paste:  "12" typed into the list, then 15,000,000 characters from another
#           program (xclip) pasted over it, with a margin of 30 MiB;
#   roll:   "12" typed into the list, then a 10,000,000-roll click, with a
#           margin of 40 MiB;
#   copy:   a 10,000,000-roll click, the list copied, and read by another
#           program, with a margin of 110 MiB.
# The program must live on, the list as it was after a refused paste and
# after a roll whose values found no memory, the bell ring for each (heard
# through the X keyboard extension's bell events, xkbevd), and the other
# program get the whole list after the copy.
#
#     benchmarks/full-program/out-of-memory.sh build/full-program/rondelay-adv
#
# Not a test: an address-space limit cannot work under AddressSanitizer, so
# it runs by hand. Prints what happened and exits 0 unless the desktop fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/desktop/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
# One malloc arena: each thread's own would reserve address space of its
# own, some of it only after the idle size is read.
export MALLOC_ARENA_MAX=1
start_xsession
require_tools xclip prlimit xkbevd

# Counts the bell's rings: xkbevd runs a command for each bell event.
bells=$xsession_dir/bells
printf 'soundDirectory = "%s"\nBell() shell "echo >>%s"\n' "$xsession_dir" "$bells" >"$xsession_dir/xkbevd.cf"
xkbevd -cfg "$xsession_dir/xkbevd.cf" >/dev/null 2>&1 &
xsession_pids+=($!)
rings() { [ -f "$bells" ] && wc -l <"$bells" || echo 0; }
rang_since() { [ "$(rings)" -gt "$1" ]; }
# Says whether the bell has rung since `rings` gave $1, waiting for it up to
# $2 seconds.
bell_since() {
    if wait_until "$2" rang_since "$1"; then echo "the bell rang"; else echo "no bell"; fi
}

list() { click_at "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)); } # txtOP

# Starts the program with its address space limited to its idle size plus
# $1 MiB; sets main.
start_limited() {
    start_program "$program"
    main=$(find_window 'Pipcaster by Orvandel') || fail "no main window"
    sleep 2
    local idle
    idle=$(awk '$1 == "VmSize:" {print $2}' "/proc/$APP_PID/status")
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    start_program prlimit --as=$(((idle + $1 * 1024) * 1024)) "$program"
    main=$(find_window 'Pipcaster by Orvandel') || fail "no main window under the limit"
    note "address space limited to $((idle / 1024 + $1)) MiB, $1 MiB above idle"
}

outcome() {
    if program_running; then
        echo "$1: the program lives; $2"
    else
        echo "$1: the program ended with status $(program_status): $(tail -n1 "$xsession_dir/program.log")"
    fi
}

text=$xsession_dir/paste.txt
awk -v n=15000000 'BEGIN { s = ""; for (i = 0; i < 5000; i++) s = s " " (i * 7 % 6 + 1);
    while (n >= 10000) { printf "%s", s; n -= 10000 } printf "%s", substr(s, 1, n) }' >"$text"
start_limited 30
xclip -selection clipboard -i "$text"
list
xdotool type --delay 50 12
sleep 1
rung=$(rings)
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 8
bell=$(bell_since "$rung" 1)
if program_running; then
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 2
fi
outcome "paste of 15,000,000 characters" "the list holds '$(xclip -o -selection clipboard 2>/dev/null | head -c 40)', $bell"
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true

# Types a count of 10,000,000 rolls and clicks Roll.
roll_ten_million() {
    click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # Option1(1)
    click_twips "$main" 4815 5310 1005 420                     # txtINP
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 10000000
    click_twips "$main" 1170 5040 1545 510 # cmdRoll
}

start_limited 40
list
xdotool type --delay 50 12
rung=$(rings)
roll_ten_million
# A roll whose values find no memory rings as the click ends; one that
# finds it rings never, and the wait runs out.
bell=$(bell_since "$rung" 20)
if program_running; then
    list
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 2
fi
outcome "10,000,000-roll click" "the list holds '$(xclip -o -selection clipboard 2>/dev/null | head -c 40)', $bell"
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true

start_limited 110
roll_ten_million
sleep 12
list
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 3
read=$(timeout 60 xclip -o -selection clipboard 2>/dev/null | wc -c || true)
sleep 2
outcome "copy of a 20,000,000-character list" "another program read $read bytes of it"
