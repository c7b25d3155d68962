#!/usr/bin/env bash
# A newcomer's way through the README on a fresh Debian 12: a minimal root
# made with debootstrap from the Debian mirror this machine's apt uses, the
# checkout copied into it, and there, as root with a clean environment,
# `scripts/dev.sh run` on a desktop with Wayland alone (a headless Weston
# outside the root, no X server), then every command of the README's code
# blocks and of docs/testing.md's, read from the copied files in the order
# they stand, each checked for what it should have done.
#   fresh-root.sh SOURCE-DIR WORK-DIR commands|readme|all
# commands: only that every command of the two files has a row in the table
#   below, which the other two check first, before anything is made.
# readme: `run`, then the README's commands (installing, packaging, by hand).
# all: those, then docs/testing.md's (the suite in parts, the monkeys,
#   fuzzing, the sanitized suite); far longer.
# WORK-DIR keeps each step's log; the root is removed at the end.
set -euo pipefail
usage="usage: $0 SOURCE-DIR WORK-DIR commands|readme|all"
source_dir=$(cd "${1:?$usage}" && pwd)
work=${2:?$usage}
scope=${3:?$usage}
[[ $scope =~ ^(commands|readme|all)$ ]] || { echo "$usage" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

# Each command as its file gives it: the check that shows it worked, or
# "not here: why" for one this test does not run.
declare -A table=(
    ['scripts/dev.sh run']='not here: the first step, above'
    ['scripts/dev.sh test']='not here: CI runs it on every change (.ci/run), on a machine it has set up'
    ['cmake --install build --prefix ~/.local']=installed
    ['(cd build && cpack)']=packaged
    ['cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo']=configured
    ['cmake --build build']='test -x "$r/build/tests/tst_facedraw"'
    ['ctest --test-dir build --output-on-failure']=passed
    ['d=$(mktemp -d) && git clone . $d && cd $d && time CI=true scripts/dev.sh test']='not here: scripts/dev.sh test timed on a clone, as CI runs it'
    ['ctest --test-dir build -R fairness']=passed
    ['ctest --test-dir build -LE desktop']=passed
    ['ctest --test-dir build -L desktop']=passed
    ['QTEST_FUNCTION_TIMEOUT=3600000 MONKEY_SEED=12345 MONKEY_EVENTS=1000000 build/tests/tst_monkey_rondelay']=monkeyed
    ['QTEST_FUNCTION_TIMEOUT=3600000 MONKEY_SEED=12345 MONKEY_EVENTS=1000000 build/tests/tst_monkey_rondelay_adv']=monkeyed
    ['tests/untouched.sh ctest --test-dir build -j8']=untouched
    ['scripts/fuzz.sh']=fuzzed
    ['FUZZ_SECONDS=3600 scripts/fuzz.sh']='not here: the fuzzing above, for an hour'
    ['scripts/test-sanitized.sh']=passed
    ['scripts/test-sanitized.sh -R monkey']=passed
    ['bash tests/setup/fresh-root.sh . build-fresh-root all']='not here: this test itself'
    ['scripts/plant-faults.sh [work folder]']='not here: a copy of the tree built and tested once a fault, for changes to the tests'
)

# The commands of a Markdown file's shell code blocks, one a line, without
# their comments.
commands_of() {
    awk '/^```sh$/ { block = 1; next } /^```/ { block = 0 } block' "$1" |
        sed -E 's/[[:space:]]+#.*$//; s/[[:space:]]+$//' | grep -v '^$'
}

# A command the table does not know fails at once, so a new command in
# either file needs a row.
unknown=()
for file in README.md docs/testing.md; do
    while IFS= read -r command; do
        [ -n "${table[$command]+known}" ] || unknown+=("$file: \`$command\`")
    done < <(commands_of "$source_dir/$file")
done
if [ ${#unknown[@]} != 0 ]; then
    printf 'FAIL: no row in the table for %s\n' "${unknown[@]}" >&2
    exit 1
fi
if [ "$scope" = commands ]; then
    echo "PASS: every command of README.md and docs/testing.md has a row"
    exit 0
fi

# Making and entering a root needs root. Everything mounted below is private
# to this process and goes away with it, whatever ends it.
if [ -z "${FRESH_ROOT_UNSHARED:-}" ]; then
    if [ "$(id -u)" != 0 ]; then
        source "$here/../harness.sh"
        skip "not root, so no fresh root can be made"
    fi
    exec env FRESH_ROOT_UNSHARED=1 unshare --mount --propagation private "$BASH" "$0" "$@"
fi

source "$here/../desktop/xsession.sh"
source "$here/../desktop/weston.sh"
command -v debootstrap >/dev/null || skip_missing debootstrap "no fresh root can be made"
require_tools unshare chroot

root=$work/root
# A root left by an earlier run has no mounts any more: they were private to it.
rm -rf --one-file-system "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P) root=$work/root

# The ids of the processes that run in the root: what this script started
# there.
root_processes() {
    local process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" != "$root" ] || echo "${process#/proc/}"
    done
}
root_processes_gone() {
    [ -z "$(root_processes)" ]
}
end_root_processes() {
    local processes
    processes=$(root_processes)
    [ -z "$processes" ] || kill $processes 2>/dev/null || true
    wait_until 10 root_processes_gone
}

# The root's folders that are mounted here are unmounted before it is removed,
# and nothing is removed while anything below it is still mounted or runs.
remove_root() {
    local status=$?
    local mounts mount
    end_root_processes || echo "fresh-root.sh: still running in the root: $(root_processes)" >&2
    mounts=$(awk -v r="$root/" 'index($5 "/", r) == 1 { print $5 }' /proc/self/mountinfo | sort -r)
    for mount in $mounts; do umount -l "$mount" || true; done
    if awk -v r="$root/" 'index($5 "/", r) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "fresh-root.sh: $root still has mounts, so it is left in place" >&2
    else
        rm -rf --one-file-system "$root"
    fi
    xsession_cleanup "$status"
}
trap remove_root EXIT

# The Debian 12 mirror this machine's apt uses, and its update and security
# suites, as an installed Debian 12 has them.
suites=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 'Origin: Debian' \
    'Component: main' | sort -u | awk '$2 ~ /^bookworm(-updates|-security)?$/')
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$suites")
[ -n "$mirror" ] || fail "this machine's apt knows no Debian 12 (bookworm) mirror: $suites"

# Sets `took` to the seconds since the last call.
step_started=$SECONDS
lap() {
    took="$((SECONDS - step_started)) s"
    step_started=$SECONDS
}

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap failed: $(tail -n 20 "$work/debootstrap.log")"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$suites" >"$root/etc/apt/sources.list"
lap
note "a minimal Debian 12 root from $mirror in $took"

# A fresh checkout: the files git knows, as a clone would have them.
checkout=$root/root/rondelay
mkdir -p "$checkout"
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -c | tar -C "$checkout" -x
else
    tar -C "$source_dir" --exclude='./build*' --exclude=./.git -c . | tar -C "$checkout" -x
fi

mount -t proc proc "$root/proc"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"

# A command in the checkout inside the root, as root with the environment a
# login gives, and the variables given before `--`.
in_root() {
    local variables=()
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${variables[@]}" \
        /bin/bash -c "cd /root/rondelay && $2"
}

# `scripts/dev.sh run` on a desktop with Wayland alone: it installs what the
# programs need, builds them and starts Rondelay Adv, which must come up on
# Wayland and say once what its windows lose there.
socket=wayland-newcomer
start_weston "$root/run/newcomer" $socket
in_root WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=/run/newcomer XDG_SESSION_TYPE=wayland -- 'exec scripts/dev.sh run' \
    >"$work/run.log" 2>&1 &
run_pid=$!
xsession_pids+=($run_pid)
running_or_gone() {
    grep -q '^rondelay-adv: on Wayland' "$work/run.log" || ! kill -0 $run_pid 2>/dev/null
}
wait_until 3600 running_or_gone
kill -0 $run_pid 2>/dev/null || fail "scripts/dev.sh run ended: $(tail -n 30 "$work/run.log")"
shot=$work/run.png
adv_drawn() {
    kill -0 $run_pid 2>/dev/null || fail "Rondelay Adv ended: $(tail -n 30 "$work/run.log")"
    read -r bw bh bx by <<<"$(weston_drawn_box "$root/run/newcomer" $socket "$shot")" && ((bw == 506 && bh == 470))
}
wait_until 30 adv_drawn || fail "Rondelay Adv showed no window on Wayland: $(tail -n 30 "$work/run.log")"
notices=$(grep -c '^rondelay-adv: on Wayland' "$work/run.log")
[ "$notices" = 1 ] || fail "Rondelay Adv said $notices times what its windows lose on Wayland"
# Rondelay Adv ended, as everything else started in the root.
end_root_processes || fail "still running in the root after it was ended: $(root_processes)"
wait $run_pid 2>/dev/null || true
lap
note "scripts/dev.sh run: installed, built and started Rondelay Adv on Wayland alone in $took"

# What each command must have done, run on this side with `log` its output;
# `r` is the root's checkout, `~` its root's home.
r=$checkout home=$root/root
passed() {
    grep -Eq '^100% tests passed, 0 tests failed out of [0-9]+' "$log"
}
installed() {
    local program prefix=$home/.local
    for program in rondelay rondelay-adv; do
        [ -x "$prefix/games/$program" ] || return 1
        zcat "$prefix/share/man/man6/$program.6.gz" | grep '^\.TH' >/dev/null || return 1
        [ -s "$prefix/share/applications/$program.desktop" ] || return 1
        [ -s "$prefix/share/icons/hicolor/16x16/apps/$program.png" ] || return 1
    done
    zcat "$prefix/share/doc/rondelay/changelog.gz" | grep '^ -- ' >/dev/null &&
        ls "$prefix/share/metainfo/"*.metainfo.xml >/dev/null &&
        # and every file the install says it installed
        (cd "$root" && sed 's|^/|./|' "$r/build/install_manifest.txt" | xargs -d '\n' ls >/dev/null)
}
packaged() {
    local deb=$r/build/rondelay_1.00_amd64.deb
    dpkg-deb -c "$deb" >"$work/deb-contents" || return 1
    # dpkg-shlibdeps has found the libraries the programs link
    dpkg-deb -f "$deb" Depends | grep 'libqt6widgets6' >/dev/null &&
        grep -q '/usr/share/man/man6/rondelay-adv\.6\.gz$' "$work/deb-contents" &&
        grep -q '/usr/games/rondelay$' "$work/deb-contents"
}
configured() {
    # The tests on; the benchmarks off, as Google Benchmark is not installed.
    grep -qx 'RONDELAY_BUILD_TESTS:BOOL=ON' "$r/build/CMakeCache.txt" &&
        grep -qx 'RONDELAY_BUILD_BENCHMARKS:BOOL=OFF' "$r/build/CMakeCache.txt"
}
monkeyed() {
    grep -Eq '^Totals: [0-9]+ passed, 0 failed' "$log"
}
# The suite passed, and tests/untouched.sh found everything as it was.
untouched() {
    passed && grep -q ' as it found them' "$log"
}
fuzzed() {
    grep -q '^fuzz-texttonumber: [0-9]* executions in 30 s, no finding$' "$log" &&
        grep -q '^fuzz-tointeger16: [0-9]* executions in 30 s, no finding$' "$log"
}

# Every command runs, a failed one too, so that one run shows all that fail;
# the later ones may fail for an earlier one's sake.
steps=0 failed=()
for file in README.md docs/testing.md; do
    while IFS= read -r command; do
        check=${table[$command]}
        if [[ $check == "not here: "* ]]; then
            note "$file: \`$command\`: ${check#not here: }"
            continue
        fi
        if [ "$file" != README.md ] && [ "$scope" = readme ]; then
            note "$file: \`$command\`: with \`all\` only"
            continue
        fi
        steps=$((steps + 1))
        log=$work/step-$steps.log
        # A QtTest suite started on its own opens its windows on the user's
        # desktop: offscreen stands in for it.
        variables=()
        [[ $command != *build/tests/tst_* ]] || variables=(QT_QPA_PLATFORM=offscreen)
        status=0
        in_root "${variables[@]}" -- "$command" </dev/null >"$log" 2>&1 || status=$?
        lap
        if [ "$status" != 0 ]; then
            failed+=("$file: \`$command\` ended with status $status (log: $log)")
        elif ! eval "$check"; then
            failed+=("$file: \`$command\` ended with status 0 but did not do its work, $check (log: $log)")
        else
            note "$file: \`$command\`: done in $took (log: $log)"
            continue
        fi
        echo "FAILED: ${failed[-1]}"
        tail -n 40 "$log" | sed 's/^/    /'
    done < <(commands_of "$checkout/$file")
done
[ ${#failed[@]} = 0 ] || fail "$(printf '\n  %s' "${failed[@]}")"
echo PASS
