#!/usr/bin/env bash
# A window that is activated again gives the keyboard focus back to the
# control that had it. Under openbox: the simulation window opens with the
# focus in its count box; a click into the main window's list or on its
# Clear List; the simulation window activated again by a click on its title
# bar or through the window manager; then 7 and Enter must roll a batch of 7.
#
# Both windows open centred, the simulation window over the middle of the
# main window, so they are first moved apart: a click at the main window's
# list or Clear List would otherwise land in the simulation window's report
# box or on its check box, and move its focus there.
#   e2e-focus-return.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
command -v openbox >/dev/null || skip_missing openbox "the test's window manager cannot run"
RONDELAY_TEST_WM=openbox start_xsession
require_tools xclip
start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
wait_until 5 window_focused "$main" || fail "the main window never got the keyboard focus"

# Copies the whole text of the text box at (x, y) of `window` and prints it.
copy_text_box() {
    local window=$1 x=$2 y=$3
    printf '' | xclip -selection clipboard
    click_at "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_until 5 bash -c '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]' || true
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# Clicks the middle of a window's title bar, just above its client area.
click_title_bar() {
    local x y width
    read -r x y width _ <<<"$(client_geometry "$1")"
    xdotool mousemove $((x + width / 2)) $((y - 6)) click 1
}

# The simulation window by Enter in the count box, as a user opens it.
click_twips "$main" 4815 5310 1005 420 # txtINP
xdotool key Return
simulation=$(find_window 'Pipcasting by Orvandel') || fail "Enter in the count box opened no window"
wait_until 5 window_focused "$simulation" || fail "the simulation window never got the keyboard focus"
# Both open centred, one over the other: side by side, as a user drags them.
xdotool windowmove "$main" 20 100 windowmove "$simulation" 700 100
wait_until 5 bash -c "[ \"\$(xwininfo -id $simulation | awk '/Absolute upper-left X/ {print \$NF}')\" -ge 700 ]" ||
    fail "the simulation window did not move aside"
wait_until 5 window_focused "$simulation" || fail "moving the windows took the focus from the simulation window"

for round in "list,title bar" "Clear List,title bar" "list,window manager"; do
    main_control=${round%,*} activation=${round#*,}
    if [ "$main_control" = list ]; then
        click_twips "$main" 4275 585 3030 3705 # txtOP
    else
        click_twips "$main" 1170 5670 1545 510 # Command2
    fi
    wait_until 5 window_focused "$main" || fail "a click into the main window did not activate it"
    if [ "$activation" = "title bar" ]; then
        click_title_bar "$simulation"
    else
        xdotool windowactivate "$simulation" # _NET_ACTIVE_WINDOW, as a task bar asks
    fi
    wait_until 5 window_focused "$simulation" || fail "the $activation did not activate the simulation window"
    note "after the main window's $main_control, the $activation activated the simulation window again"

    # The count box still has the focus: 7 replaces its text and Enter rolls.
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 7
    xdotool key Return
    list=$(copy_text_box "$simulation" $(((90 + 2235) / 15)) $(((495 + 2100) / 15)))
    [[ $list =~ ^(\ [1-6]){7}$ ]] || fail "after the main window's $main_control, 7 and Enter rolled \"$list\", not 7 values"
    note "7 and Enter rolled a batch of 7: \"$list\""

    # Back to the count box for the next round, and empty the list.
    click_twips "$simulation" 2205 6300 1545 510 # Command2, which leaves the focus on the sink
    click_twips "$simulation" 2565 4905 1005 420  # txtINP
done

xdotool key Escape
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Esc did not end the program"
echo "PASS"
