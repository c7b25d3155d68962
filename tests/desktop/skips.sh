#!/usr/bin/env bash
# When the desktop tests skip: only where a tool is missing, and never under
# CI. A tool that is there but does not start fails the test.
#   skips.sh PATH-TO-PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:?usage: $0 PATH-TO-PROGRAM}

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
echo PASS
