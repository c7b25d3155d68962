#!/usr/bin/env bash
# When the tests skip: a desktop test only where a tool is missing, a QtTest
# suite where it calls QSKIP, and neither under CI. A tool that is there but
# does not start fails the test.
#   skips.sh PATH-TO-PROGRAM PATH-TO-HARNESS-SUITE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:?usage: $0 PATH-TO-PROGRAM PATH-TO-HARNESS-SUITE}
suite=${2:?usage: $0 PATH-TO-PROGRAM PATH-TO-HARNESS-SUITE}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-skips.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect STATUS PATTERN COMMAND...: COMMAND ends with STATUS and its error
# output matches PATTERN.
expect() {
    local want=$1 pattern=$2 status=0
    shift 2
    "$@" >"$scratch/out" 2>&1 || status=$?
    [ "$status" = "$want" ] && grep -Eq -- "$pattern" "$scratch/out" ||
        fail "$* ended with status $status, expected $want with /$pattern/: $(cat "$scratch/out")"
}

# A missing tool: skipped on a developer's machine, a failure under CI.
missing() {
    source "$here/xsession.sh"
    skip_missing weston "no Wayland desktop can be started"
}
export -f missing
export here
expect 77 '^SKIP: weston is missing' env -u CI bash -c missing
expect 1 '^FAIL: weston is missing, so .*; under CI nothing may be skipped' env CI=true bash -c missing
echo "-- a missing tool skips the test, and fails it under CI"

# A Weston that is installed but ends at once: the Wayland test fails, with
# or without CI.
mkdir "$scratch/bin"
printf '#!/bin/sh\necho "weston: cannot open the back end" >&2\nexit 1\n' >"$scratch/bin/weston"
chmod +x "$scratch/bin/weston"
for ci in "" true; do
    expect 1 '^FAIL: weston did not start: weston: cannot open the back end' \
        env CI="$ci" PATH="$scratch/bin:$PATH" bash "$here/wayland.sh" "$program" 100 100 native
done
echo "-- a Weston that does not start fails the Wayland test"

# A QtTest suite as CTest runs it (run-suite.sh), with the functions named.
# Its exit status is 0 after a QSKIP; the skip is read from its log.
run_suite() {
    local ci=$1
    shift
    env CI="$ci" bash "$here/../run-suite.sh" "$suite" "$@"
}
name=$(basename "$suite")
for ci in "" true; do
    expect 0 '^Totals: 4 passed, 0 failed, 0 skipped' run_suite "$ci" passes skipsARow:"tool there"
    # A failure beside a skip is a failure.
    expect 1 '^Totals: 3 passed, 1 failed, 1 skipped' run_suite "$ci" passes skips fails
    ! grep -q '^SKIP:' "$scratch/out" || fail "a failing suite was reported as skipped: $(cat "$scratch/out")"
done
expect 77 "^SKIP: $name skipped skips\(\): a tool it needs is missing\$" run_suite "" passes skips
expect 77 "^SKIP: $name skipped skipsARow\(tool missing\): this row's tool is missing\$" run_suite "" skipsARow
expect 77 "^SKIP: $name skipped skips\(\): a tool it needs is missing; skipsARow\(tool missing\): " run_suite "" skips skipsARow
expect 1 "^FAIL: $name skipped skips\(\): a tool it needs is missing; under CI nothing may be skipped\$" run_suite true passes skips
expect 1 "^FAIL: $name skipped skipsARow\(tool missing\): this row's tool is missing; under CI" run_suite true skipsARow
echo "-- a QtTest suite's skip is named and skips the test, and fails it under CI; a failure stays a failure"
echo PASS
