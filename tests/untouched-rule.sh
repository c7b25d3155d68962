#!/usr/bin/env bash
# When tests/untouched.sh fails: on a file that a command leaves in HOME or
# one of its XDG folders (or writes there at all), in /tmp, /var/tmp or
# /dev/shm, or in the working tree outside its build folders, and on a
# process left running, which it ends; and when it passes: on a command that
# removes its temporary files again and writes only into a build folder.
# A Qt program's settings and cache go to HOME, unless it runs as CTest runs
# the suites (run-suite.sh). As root, each case runs as another user too.
#   untouched-rule.sh PATH-TO-HARNESS-SUITE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
suite=${1:?usage: $0 PATH-TO-HARNESS-SUITE}
source "$here/harness.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-untouched-rule.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
tree=$scratch/tree
mkdir -p "$tree/build"
# In the tree, since a build folder elsewhere in /tmp is hidden inside; the
# scripts too, which the other user may not reach where the checkout is (a
# clone in a folder of mktemp -d's is its owner's alone).
mkdir "$tree/build/tests"
cp "$suite" "$tree/build/"
cp "$here/untouched.sh" "$here/run-suite.sh" "$here/harness.sh" "$tree/build/tests/"
suite=$tree/build/$(basename "$suite")
here=$tree/build/tests
chmod -R 777 "$tree"
cd "$tree"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# check STATUS PATTERN COMMAND: untouched.sh COMMAND ends with STATUS and
# says something matching PATTERN, as the calling user and, as root, as
# nobody.
users=(here)
[ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || users+=(nobody)
check() {
    local want=$1 pattern=$2 command=$3 user status
    for user in "${users[@]}"; do
        local as=()
        [ "$user" = here ] || as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        status=0
        "${as[@]}" bash "$here/untouched.sh" bash -c "$command" >"$scratch/out" 2>&1 || status=$?
        grep -q '^NOTE: no private mount namespace' "$scratch/out" &&
            skip "$(sed -n 's/^NOTE: //p' "$scratch/out")"
        [ "$status" = "$want" ] && grep -Eq -- "$pattern" "$scratch/out" ||
            fail "as $user, $command ended with status $status, expected $want with /$pattern/: $(cat "$scratch/out")"
        # What the command left in the tree, for the next one to start afresh.
        find "$tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
    done
}

check 1 '^    ~/\.profile  \(new: f' 'echo set >"$HOME/.profile"'
check 1 '^    ~/\.config/dconf/user  \(new: f' 'mkdir "$XDG_CONFIG_HOME/dconf" && echo set >"$XDG_CONFIG_HOME/dconf/user"'
check 1 '^    ~/\.cache  \(was d' 'touch "$XDG_CACHE_HOME/lock" && rm "$XDG_CACHE_HOME/lock"'
check 1 '^    ~/\.local/share/recently-used\.xbel  \(new: f' 'touch "$XDG_DATA_HOME/recently-used.xbel"'
check 1 '^    \$XDG_RUNTIME_DIR/bus  \(new: f' 'touch "$XDG_RUNTIME_DIR/bus"'
check 1 '^    /tmp/mldbm-elf-[[:alnum:]]{8}  \(new: f' 'mktemp /tmp/mldbm-elf-XXXXXXXX'
check 1 '^    /tmp/tmp\.[[:alnum:]]+  \(new: d' 'mktemp -d'
check 1 '^    /tmp/\.X11-unix/X99  \(new: f' 'touch /tmp/.X11-unix/X99'
check 1 '^    /var/tmp/left  \(new: f' 'touch /var/tmp/left'
check 1 '^    /dev/shm/left  \(new: f' 'touch /dev/shm/left'
check 1 "^    $tree/tests/written  \\(new: f" 'mkdir -p tests && touch tests/written'
check 3 "^-- bash left HOME, " 'exit 3'
check 0 "^-- bash left HOME, /tmp, /var/tmp, /dev/shm and $tree as it found them, and no process running\$" \
    'folder=$(mktemp -d) && touch "$folder/file" && rm -r "$folder" && touch build/made && rm -f build/made'
echo "-- a file left in HOME, its XDG folders, /tmp, /var/tmp, /dev/shm or the tree fails the check; a build folder does not"

# A process left running fails the check and is ended.
check 1 '^    [0-9]+ sleep 600 $' 'sleep 600 & echo $! >build/pid'
state=$(ps -o stat= -p "$(cat build/pid)" || true)
[ -z "$state" ] || [[ $state == Z* ]] || fail "the process left running was not ended: $state"
echo "-- a process left running fails the check, which ends it"

# A Qt program's settings and cache, and the same through run-suite.sh.
check 1 '^    ~/\.config/rondelay-harness/suite\.ini  \(new: f' "'$suite' savesSettings"
check 1 '^    ~/\.cache/tst-harness-suite/seen  \(new: f' "'$suite' savesSettings"
check 0 '^-- bash left HOME, ' "bash '$here/run-suite.sh' '$suite' savesSettings"
echo "-- a Qt program saves into HOME, but not as CTest runs a suite"
echo PASS
