#!/usr/bin/env bash
# In a sanitizer build, a desktop test whose program a sanitizer stopped
# fails and shows the report, though the program's output goes to a log.
#   sanitizer-report.sh PATH-TO-LEAKING-PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
leaker=${1:?usage: $0 PATH-TO-LEAKING-PROGRAM}

status=0
output=$(bash -c 'source "$1/xsession.sh"
    start_program "$2"
    wait_until 10 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "the program did not end"
    [ "$(program_status)" = 0 ] || fail "the program ended with a failure"' _ "$here" "$leaker" 2>&1) || status=$?
if [ "$status" != 1 ] || ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' <<<"$output" ||
    ! grep -q 'in main .*leak\.cpp' <<<"$output"; then
    echo "FAIL: a desktop test of a leaking program ended with status $status and showed:" >&2
    sed 's/^/    /' <<<"$output" >&2
    exit 1
fi
echo "-- the test failed and showed LeakSanitizer's report of the leak in main"
echo PASS
