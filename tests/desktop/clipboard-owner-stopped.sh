#!/usr/bin/env bash
# A paste into Rondelay Adv's list while the program that holds the
# clipboard is stopped (xclip, then SIGSTOP), as a person would meet it:
# Ctrl+V, then a key typed and the list copied. Qt's X11 clipboard alone
# waits 5 s for each of its requests, a window dead for 15 s (10 s for the
# context menu, which asks whether there is text to paste); the paste must
# be refused after about a second, nothing pasted, and the keys after it
# taken. Once the owner runs, a paste works. Prints the waits.
#   clipboard-owner-stopped.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
start_xsession
require_tools xclip timeout
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
list() { click_at "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)); } # txtOP

# The clipboard's text as another program reads it; nothing while its
# owner does not answer.
clipboard_is() {
    [ "$(timeout 1 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')" = "$1" ]
}

# A stopped process outlives the session's ending: it is let run first.
owner=
trap 'status=$?; [ -z "$owner" ] || kill -CONT "$owner" 2>/dev/null || true; xsession_cleanup "$status"' EXIT

# xclip in the foreground (-quiet), so that its process is the owner.
hold_clipboard() {
    printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    owner=$!
    xsession_pids+=("$owner")
    wait_until 5 clipboard_is "$1" || fail "xclip does not hold the clipboard"
}

# After `keys...`, `typed` typed and the list copied: the copy holds
# `expected` once the program has taken every key, then holds the clipboard
# and answers. Sets `waited` to the milliseconds that took.
keys_then_copy() {
    local typed=$1 expected=$2 start
    shift 2
    start=$(date +%s%N)
    xdotool key --clearmodifiers "$@"
    xdotool type --delay 20 "$typed"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_until 6 clipboard_is "$expected" ||
        fail "the window took no key for 6 s after $* with the clipboard's owner stopped (the list: \"$(timeout 1 xclip -o -selection clipboard 2>/dev/null)\")"
    waited=$((($(date +%s%N) - start) / 1000000))
    program_running || fail "the program ended: $(program_status)"
}

# Ctrl+V: refused, nothing pasted.
hold_clipboard ' 4 2'
kill -STOP "$owner"
list
keys_then_copy 7 7 ctrl+v
note "Ctrl+V with a stopped owner: refused, the keys after it taken within $waited ms"
kill -CONT "$owner"

# The context menu, which asks whether there is text to paste, closed again.
hold_clipboard ' 4 2'
kill -STOP "$owner"
list
keys_then_copy 9 79 Menu Escape
note "the context menu with a stopped owner: the keys after it taken within $waited ms"
kill -CONT "$owner"

hold_clipboard ' 6 1 3'
list
xdotool key --clearmodifiers ctrl+a ctrl+v
xdotool type --delay 20 ' 5'
xdotool key --clearmodifiers ctrl+a ctrl+c
wait_until 5 clipboard_is ' 6 1 3 5' || fail "a paste from an owner that runs gave \"$(timeout 1 xclip -o -selection clipboard 2>/dev/null)\""
note "a paste from an owner that runs: pasted"
