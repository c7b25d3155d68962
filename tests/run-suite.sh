#!/usr/bin/env bash
# Runs one QtTest suite for CTest (rondelay_add_test, tests/CMakeLists.txt):
# in a home of its own (harness.sh's use_own_home), removed afterwards, and
# with its skips read from QtTest's TAP log. A QSKIP leaves a suite's exit
# status 0, so a suite that passed but skipped something is reported here:
# named, and skipped for CTest (SKIP_RETURN_CODE), or failed under CI.
#   run-suite.sh SUITE [ARGS...]
set -euo pipefail
suite=${1:?usage: $0 SUITE [ARGS...]}
shift
source "$(dirname "$0")/harness.sh"

own=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-suite.XXXXXX")
trap 'rm -rf "$own"' EXIT
log=$own/log.tap
use_own_home "$own"

status=0
"$suite" -o -,txt -o "$log,tap" "$@" || status=$?
[ "$status" = 0 ] || exit "$status"
# TAP's "ok 12 - function(row) # SKIP message".
skipped=$(sed -n 's/^ok [0-9]* - \(.*\) # SKIP \(.*\)$/\1: \2/p' "$log" | paste -sd ";" | sed "s/;/; /g")
[ -z "$skipped" ] || skip "$(basename "$suite") skipped $skipped"
