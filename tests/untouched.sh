#!/usr/bin/env bash
# Runs a command, the test suite as scripts/dev.sh runs it, with a fresh HOME
# and private temporary folders, and fails if it leaves anything behind
# outside the build folders: a file in HOME or in its XDG folders, in /tmp,
# /var/tmp or /dev/shm, or in the working tree (the current folder, but its
# top-level build* folders and .git), or a process still running.
#   tests/untouched.sh COMMAND [ARGS...]
#
# A private mount namespace puts an empty tmpfs over each temporary folder,
# so that what other programs on the machine write there meanwhile is not
# counted; the working tree and this project's tree, where they lie in one,
# are carried over, and the command sees nothing else there. Root makes the
# namespace itself; another user makes it in a user namespace of its own
# and runs the command in a second one under its own uid again. Where
# neither can be had, the command runs unchecked with a note, and under CI
# (CI=true) the check fails instead. Files that the command wrote and
# removed again inside the temporary folders are the tests' own; anything
# it wrote in HOME counts, even if removed.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
tree=$(pwd -P)
temporary=(/tmp /var/tmp /dev/shm)
# What stays visible in a temporary folder made private: the tree, and the
# project this script belongs to, whose scripts and builds the command may
# run when the tree is another folder.
carried=("$tree")
project=$(cd "$(dirname "$0")/.." && pwd -P)
case $project/ in "$tree"/*) ;; *) carried+=("$project") ;; esac

# Outside: enter the namespace; inside, UNTOUCHED_AS is the uid and gid the
# command runs as ("" when that is root itself).
if [ -z "${UNTOUCHED_AS+set}" ]; then
    if [ "$(id -u)" = 0 ]; then
        enter=(unshare --mount --propagation private)
        as=
    else
        enter=(unshare --user --map-root-user --mount --propagation private)
        as="$(id -u) $(id -g)"
    fi
    if ! "${enter[@]}" true 2>/dev/null; then
        why="no private mount namespace can be made here (${enter[*]})"
        [ "${CI:-}" != true ] || { echo "FAIL: $why under CI, so the suite's leftovers cannot be checked" >&2; exit 1; }
        echo "NOTE: $why, so what $1 leaves behind is not checked" >&2
        exec "$@"
    fi
    # Each private folder is first mounted on a folder of its own inside the
    # real one, which is removed again afterwards.
    stages=()
    for folder in "${temporary[@]}"; do
        [ -d "$folder" ] && stages+=("$(mktemp -d "$folder/rondelay-untouched.XXXXXX")")
    done
    status=0
    UNTOUCHED_AS=$as UNTOUCHED_STAGES="${stages[*]}" "${enter[@]}" "$BASH" "$0" "$@" || status=$?
    rmdir "${stages[@]}"
    exit "$status"
fi

# Inside, as root of the namespace.
read -r -a stages <<<"$UNTOUCHED_STAGES"
for stage in "${stages[@]}"; do
    folder=$(dirname "$stage")
    mount -t tmpfs -o mode=1777 rondelay-untouched "$stage"
    for path in "${carried[@]}"; do
        case $path/ in
        "$folder"/*)
            mkdir -p "$stage/${path#"$folder"/}"
            mount --rbind "$path" "$stage/${path#"$folder"/}"
            ;;
        esac
    done
    mount --rbind "$stage" "$folder"
done

# The folders a system's /tmp always has (systemd's tmpfiles make them).
mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix /tmp/.XIM-unix /tmp/.font-unix
# A HOME with XDG folders of its own, and no way to the user's session bus,
# whose services would write into the user's real HOME. Temporary files go
# to /tmp itself, as they do for most users.
top=/tmp/rondelay-untouched
source "$(dirname "$0")/harness.sh"
use_own_home "$top"
rmdir "$TMPDIR"
unset TMPDIR DBUS_SESSION_BUS_ADDRESS UNTOUCHED_STAGES
as=$UNTOUCHED_AS
unset UNTOUCHED_AS

# One line for each thing below the folders: its type, mode, size and time
# of change. A folder's time counts in HOME alone: elsewhere the tests make
# and remove their own folders, which touches the folder around them.
snapshot() {
    {
        find "$top" -mindepth 1 -printf "$entry"
        find "${temporary[@]}" -mindepth 1 \( -path "$top" -o -path "$tree" -o -path "$project" \) -prune -o \
            \( -type d -printf "$folder" \) -o -printf "$entry"
        find "$tree" -mindepth 1 \( -path "$tree/build*" -o -path "$tree/.git" \) -prune -o \
            \( -type d -printf "$folder" \) -o -printf "$entry"
    } 2>/dev/null
}
entry='%p\t%y %m %s %T@\n' folder='%p\td %m\n'

# The processes running in this namespace but this script and its own
# commands: once the command has ended, whatever it started and left is
# orphaned and no longer a child of this script.
leftover_processes() {
    local entry pid key value parent
    for entry in /proc/[0-9]*; do
        [ "$entry/ns/mnt" -ef /proc/$$/ns/mnt ] || continue
        pid=${entry#/proc/} parent=
        while read -r key value; do
            case $key in
            State:) [[ $value != Z* ]] || continue 2 ;; # ended, waiting to be reaped
            PPid:) parent=$value && break ;;
            esac
        done <"$entry/status" 2>/dev/null || continue
        case " $$ $BASHPID " in *" $pid "* | *" $parent "*) continue ;; esac
        printf '%s %s\n' "$pid" "$(tr '\0' ' ' <"$entry/cmdline" 2>/dev/null)"
    done
}

before=$(snapshot)
status=0
if [ -n "$as" ]; then
    read -r uid gid <<<"$as"
    unshare --user --map-user="$uid" --map-group="$gid" -- "$@" || status=$?
else
    "$@" || status=$?
fi

left=0
processes=$(leftover_processes)
if [ -n "$processes" ]; then
    echo "FAIL: $1 left processes running:" >&2
    sed 's/^/    /' <<<"$processes" >&2
    left=1
    # Ended before the snapshot, so that what they write on the way out is in
    # it: asked first, then killed after five seconds.
    kill $(cut -d' ' -f1 <<<"$processes") 2>/dev/null || true
    for ((tries = 50; tries > 0; tries--)); do
        [ -n "$(leftover_processes)" ] || break
        sleep 0.1
    done
    remaining=$(leftover_processes | cut -d' ' -f1)
    [ -z "$remaining" ] || kill -KILL $remaining 2>/dev/null || true
fi
after=$(snapshot)
changes=$(awk -F'\t' 'NR == FNR { was[$1] = $2; next }
    { now[$1] = $2 }
    END {
        for (path in now) if (!(path in was)) print path "  (new: " now[path] ")"
        else if (now[path] != was[path]) print path "  (was " was[path] ", now " now[path] ")"
        for (path in was) if (!(path in now)) print path "  (removed)"
    }' <(echo "$before") <(echo "$after") | LC_ALL=C sort | sed "s|^$HOME|~|; s|^$XDG_RUNTIME_DIR|\$XDG_RUNTIME_DIR|")
if [ -n "$changes" ]; then
    echo "FAIL: $1 left files behind or changed them (type, mode, size, time of change):" >&2
    sed 's/^/    /' <<<"$changes" >&2
    left=1
fi
if [ "$left" = 0 ]; then
    watched=$(printf '%s, ' HOME "${temporary[@]}")
    echo "-- $1 left ${watched%, } and $tree as it found them, and no process running"
fi
[ "$status" != 0 ] && exit "$status"
exit "$left"
