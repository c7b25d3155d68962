#!/usr/bin/env bash
# A copied program looks at nothing that lies beside it. Each program is
# copied into a fresh folder, bin/, with a decoy plugin in a folder under
# every name of Qt's installed plugin folders and a qt.conf that sends Qt's
# plugins to a planted folder; the same decoys and qt.conf lie in the
# working directory, and the decoys in ../lib/qt6/plugins beside bin/. The
# copy then runs under strace on a real desktop, as a person uses it: its
# start, every window, a context menu, the fairness window and Exit (on a
# Wayland desktop, its start). Every file name the program and its threads
# hand to the kernel is read from the trace (strace's class %file: Qt looks
# for a file with access() and statx() as well as by opening it, and
# resolves links): none may lie inside that folder tree but the program
# itself, and no decoy may have run. The user's own QT_PLUGIN_PATH and Qt's
# installed plugin folder must still be searched.
#   beside-copy.sh PLANT PROGRAM [x11|wayland]   PLANT: the stand-in (plant.cpp), built
set -euo pipefail
here=$(dirname "$0")
source "$here/../desktop/xsession.sh"

plant=${1:?usage: $0 PLANT PROGRAM [x11|wayland]}
program=${2:?usage: $0 PLANT PROGRAM [x11|wayland]}
desktop=${3:-x11}
name=$(basename "$program")
command -v strace >/dev/null || skip_missing strace "no program can be traced"
command -v qtpaths6 >/dev/null || fail "qtpaths6 is not installed (qt6-base-dev-tools), so Qt's plugin folder is unknown"
installed=$(qtpaths6 --plugin-dir)
kinds=$(find "$installed" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
[ -n "$kinds" ] || fail "Qt's plugin folder $installed has no plugin folders"

top=$xsession_dir/copy
mkdir -p "$top/bin" "$top/work" "$top/planted" "$top/lib/qt6/plugins"
top=$(cd "$top" && pwd -P)
cp "$program" "$top/bin/$name"
for place in bin work lib/qt6/plugins planted; do
    for kind in $kinds; do
        mkdir -p "$top/$place/$kind"
        cp "$plant" "$top/$place/$kind/libdecoy-$kind.so"
    done
done
for place in bin work; do
    printf '[Paths]\nPrefix=%s\nPlugins=%s\n' "$top/planted" "$top/planted" >"$top/$place/qt.conf"
done
# The user's own plugin folder, outside the tree.
user=$xsession_dir/user-plugins
mkdir -p "$user"

case $desktop in
x11)
    start_xsession
    ;;
wayland)
    source "$here/../desktop/weston.sh"
    start_weston "$XDG_RUNTIME_DIR" rondelay-beside
    unset DISPLAY QT_QPA_PLATFORM
    export WAYLAND_DISPLAY=rondelay-beside XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8
    note "weston on $WAYLAND_DISPLAY, Wayland alone"
    ;;
*) fail "no such desktop: $desktop" ;;
esac

trace=$xsession_dir/trace
marker=$xsession_dir/marker
# The program's own environment, less what would make the loader search
# elsewhere on purpose. -y names the folder behind each descriptor that a
# name is taken relative to. LeakSanitizer cannot run under a tracer; the
# other desktop tests look for leaks.
cd "$top/work"
start_program env -u LD_LIBRARY_PATH -u LD_PRELOAD -u QT_QPA_PLATFORM_PLUGIN_PATH \
    QT_PLUGIN_PATH="$user" RONDELAY_PLANT_MARKER="$marker" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -y -qq -e trace=%file -o "$trace" "$top/bin/$name"
cd - >/dev/null
# Ended before strace, which would otherwise let it go on untraced.
traced_program() {
    pgrep -P "$APP_PID" || true
}
trap 'status=$?; kill $(traced_program) 2>/dev/null || true; xsession_cleanup $status' EXIT

# Whether the trace shows a file name starting with `prefix` handed to the kernel.
traced() {
    grep -qF "\"$1" "$trace" 2>/dev/null
}

# Each file name in the trace, made absolute: a relative one is taken from
# the folder of the descriptor before it, which strace names (-y), or from
# the working directory; an empty one names that descriptor's own file.
traced_names() {
    sed -En 's/^[0-9]+ +[a-z0-9_]+\((([0-9]+|AT_FDCWD)<([^>]*)>, )?"([^"]*)".*/\3|\4/p' "$trace" |
        while IFS='|' read -r base path; do
            case $path in
            /*) echo "$path" ;;
            '') echo "$base" ;;
            *) echo "${base:-$top/work}/$path" ;;
            esac
        done | sort -u
}

# The traced names inside the tree around the copy, but for the program
# itself and the folders on its way to it.
beside_copy() {
    traced_names | grep -F "$top/" | grep -vxF -e "$top/bin/$name" -e "$top/bin" -e "$top/work" || true
}

# Says what the trace shows beside the copy, relative to the tree, if anything.
report_beside() {
    local found
    found=$(beside_copy | sed "s|^$top/||")
    [ -z "$found" ] || echo "FAIL: $name looked inside the folders around its copy ($top): $(tr '\n' ' ' <<<"$found")" >&2
    [ -z "$found" ]
}

# A failure while the program runs comes with what it looked at.
fail() {
    report_beside || true
    echo "FAIL: $*" >&2
    exit 1
}

# The running program, as a person works it.
ended_by_exit=yes
case $desktop:$name in
x11:rondelay)
    window=$(find_window 'Pipcaster by Orvandel') || fail "no window appeared"
    click_twips "$window" 1170 5445 1545 510 # cmdRoll
    wait_for_paint || fail "the window kept changing after Roll"
    note "rolled once"
    click_twips "$window" 1170 6030 1545 510 # cmdEnd
    ;;
x11:rondelay-adv)
    # How many windows of the program are on the screen, menus among them.
    program_windows() {
        { xdotool search --onlyvisible --classname "$name" || true; } | wc -l
    }
    # Opens the context menu of the text box at (x, y) of `window` from the
    # keyboard and takes its entry Fairness…, `up` entries from the end;
    # waits for the fairness window titled `title` and closes it with Esc.
    fairness_from_menu() {
        local window=$1 x=$2 y=$3 up=$4 title=$5 menus
        click_at "$window" "$x" "$y"
        menus=$(program_windows)
        xdotool key --clearmodifiers Menu
        wait_until 5 bash -c "(( \$(xdotool search --onlyvisible --classname '$name' | wc -l) > $menus ))" ||
            fail "the context menu did not open"
        xdotool key --repeat "$up" Up
        xdotool key Return
        find_window "$title" >/dev/null || fail "Fairness… in the context menu opened no window \"$title\""
        xdotool key Escape
        wait_until 5 bash -c "! xdotool search --onlyvisible --name '$title' >/dev/null 2>&1" ||
            fail "Esc did not close the window \"$title\""
        note "the context menu's Fairness… opened \"$title\""
    }
    main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared"
    click_at "$main" $((3600 / 15 + 8)) $(((4815 + 187) / 15)) # Option1(0), "Roll Once", at its round mark
    click_twips "$main" 1170 5040 1545 510                    # cmdRoll
    wait_for_paint || fail "the main window kept changing after Roll"
    fairness_from_menu "$main" $(((4275 + 1515) / 15)) $(((585 + 1852) / 15)) 1 'Fairness of the main list'
    click_twips "$main" 1170 6300 1545 510 # Command3, "Simulation"
    simulation=$(find_window 'Pipcasting by Orvandel') || fail "Simulation opened no window"
    wait_until 5 window_focused "$simulation" || fail "the simulation window never got the keyboard focus"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 7
    click_twips "$simulation" 315 6300 1545 510 # cmdRoll
    wait_for_paint || fail "the simulation window kept changing after Roll"
    note "the simulation window rolled a batch of 7"
    fairness_from_menu "$simulation" $(((4725 + 502) / 15)) $(((450 + 2100) / 15)) 2 'Fairness of the last batch'
    click_twips "$simulation" 4185 6300 1545 510 # cmdEnd
    ;;
wayland:*)
    # Started once its window has a surface role (Qt loads the shell
    # integration for the first window shown) and the trace has gone quiet.
    wait_until 15 traced "$installed/wayland-shell-integration/libxdg-shell.so" ||
        fail "the program never loaded Wayland's xdg-shell integration: $(cat "$xsession_dir/program.log")"
    trace_quiet() {
        local size
        size=$(stat -c %s "$trace")
        sleep 0.5
        [ "$(stat -c %s "$trace")" = "$size" ]
    }
    wait_until 10 trace_quiet || fail "the program kept looking up files after its window was shown"
    program_running || fail "the program ended on Wayland: $(cat "$xsession_dir/program.log")"
    kill -TERM "$(traced_program)"
    ended_by_exit=
    ;;
esac
wait_until 10 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "the program did not end"
status=$(program_status)
if [ -n "$ended_by_exit" ]; then
    [ "$status" = 0 ] || fail "$name ended with status $status"
fi

[ ! -e "$marker" ] || fail "$name ran the code of a decoy: $(tr '\n' ' ' <"$marker")"
# The run reached the plugins that were found beside a copy before: the
# platform, and on X11 the image formats (the window icon) and the
# accessibility bridges.
kinds_reached=(platforms)
if [ "$desktop" = x11 ]; then
    kinds_reached+=(imageformats accessiblebridge)
fi
for kind in "${kinds_reached[@]}"; do
    traced "$installed/$kind" || fail "the trace shows no look for $kind in Qt's installed plugin folder $installed"
done
traced "$user/" || fail "the user's own plugin folder (QT_PLUGIN_PATH) was never searched"

names=$(traced_names)
[ -n "$names" ] || fail "no file name could be read from the trace"
report_beside || exit 1
note "$name on $desktop: $(wc -l <<<"$names") file names traced, none beside its copy, in ../lib or in the working directory; $(wc -w <<<"$kinds") decoy plugin folders and qt.conf ignored"
echo PASS
