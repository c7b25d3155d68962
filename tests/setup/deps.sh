#!/usr/bin/env bash
# scripts/deps.sh on a machine where nothing it installs is there yet, run
# as a user who is not root: with sudo it installs through sudo; without,
# it installs nothing and prints what to run as root instead. The system's
# commands are stand-ins that record their calls.
#   deps.sh PATH-TO-SCRIPTS-DEPS.SH
set -euo pipefail
deps=${1:?usage: $0 PATH-TO-SCRIPTS-DEPS.SH}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-deps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A PATH of stand-ins: a user with uid 1000, no package installed, only the
# C locales, and apt-get and localedef that only record how they were called.
bin=$scratch/bin
mkdir "$bin"
ln -s "$(command -v grep)" "$bin/grep"
ln -s "$(command -v env)" "$bin/env"
stand_in() {
    printf '#!%s\n%s\n' "$BASH" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stand_in id 'echo 1000'
stand_in dpkg-query 'exit 1'
stand_in locale 'printf "C\nC.utf8\nPOSIX\n"'
stand_in apt-get "echo \"apt-get \$*\" >>$scratch/calls"
stand_in localedef "echo \"localedef \$*\" >>$scratch/calls"

run_deps() {
    : >"$scratch/calls"
    status=0
    PATH=$bin "$BASH" "$deps" "$@" >"$scratch/out" 2>&1 || status=$?
}

# A list of deps.sh's, as it names them.
list_of() {
    "$BASH" -c 'source <(sed -n "/^$2=(/,/^)/p" "$1"); eval "echo \${$2[*]}"' _ "$deps" "$1"
}
run_packages=$(list_of run_packages)
fuzz_packages=$(list_of fuzz_packages)
[ -n "$run_packages" ] || fail "no run_packages list in $deps"
[ -n "$fuzz_packages" ] || fail "no fuzz_packages list in $deps"

for tier in run fuzz test; do
    # No sudo: nothing is run, and the message gives the commands for root.
    run_deps "$tier"
    [ "$status" = 1 ] || fail "deps.sh $tier without sudo ended with status $status: $(cat "$scratch/out")"
    [ ! -s "$scratch/calls" ] || fail "deps.sh $tier without sudo ran: $(cat "$scratch/calls")"
    grep -q 'installing needs root, and sudo is not installed. As root, run:' "$scratch/out" ||
        fail "deps.sh $tier without sudo said: $(cat "$scratch/out")"
    line=$(grep '^    apt-get update && apt-get install -y --no-install-recommends ' "$scratch/out") ||
        fail "deps.sh $tier without sudo gave no apt-get command: $(cat "$scratch/out")"
    grep -q -- "--no-install-recommends $run_packages" <<<"$line" ||
        fail "deps.sh $tier's command does not install the run packages first: $line"
    if [ "$tier" = run ]; then
        [ "$line" = "    apt-get update && apt-get install -y --no-install-recommends $run_packages" ] ||
            fail "deps.sh run asks for more than running needs: $line"
        ! grep -q localedef "$scratch/out" || fail "deps.sh run makes the test locale: $(cat "$scratch/out")"
    elif [ "$tier" = fuzz ]; then
        [ "$line" = "    apt-get update && apt-get install -y --no-install-recommends $run_packages $fuzz_packages" ] ||
            fail "deps.sh fuzz asks for other than running and fuzzing need: $line"
        ! grep -q localedef "$scratch/out" || fail "deps.sh fuzz makes the test locale: $(cat "$scratch/out")"
    else
        grep -q -- "$fuzz_packages" <<<"$line" || fail "deps.sh test leaves out the fuzzing compiler: $line"
        grep -Eq ' (xvfb|libbenchmark-dev|weston) ' <<<"$line " || fail "deps.sh test leaves out the test tools: $line"
        grep -qx '    localedef -i de_DE -f UTF-8 de_DE.UTF-8' "$scratch/out" ||
            fail "deps.sh test without sudo does not say how to make the locale: $(cat "$scratch/out")"
    fi

    # With sudo: everything through it.
    stand_in sudo "echo \"sudo \$*\" >>$scratch/calls; exec \"\$@\""
    run_deps "$tier"
    rm "$bin/sudo"
    [ "$status" = 0 ] || fail "deps.sh $tier with sudo ended with status $status: $(cat "$scratch/out")"
    grep -q '^sudo apt-get update' "$scratch/calls" || fail "deps.sh $tier did not update through sudo: $(cat "$scratch/calls")"
    grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ' "$scratch/calls" ||
        fail "deps.sh $tier did not install through sudo: $(cat "$scratch/calls")"
    # Each command the stand-ins recorded came through sudo, which records first.
    [ "$(grep -c '^sudo ' "$scratch/calls")" = "$(grep -vc '^sudo ' "$scratch/calls")" ] ||
        fail "deps.sh $tier ran a command without sudo: $(cat "$scratch/calls")"
    echo "-- deps.sh $tier: without sudo it says what to run as root; with sudo it installs through it"
done

run_deps extra
[ "$status" = 2 ] || fail "deps.sh with an unknown argument ended with status $status"
echo PASS
