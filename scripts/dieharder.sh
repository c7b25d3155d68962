#!/usr/bin/env bash
# Runs dieharder over rondelay-draws' raw stream in one roll path and sums up
# the verdicts: every result line, then the WEAK ones again, then a count.
# Exits non-zero when any result is FAILED.
#
#   scripts/dieharder.sh DRAWS --reseed-every|--reseed-once quick|all
#
# DRAWS is the rondelay-draws executable. "quick" is the set CTest runs,
# short enough for every test run; "all" is dieharder's whole battery (-a),
# far longer, which scripts/dieharder-full.sh runs.
#
# Generator 200 is dieharder's stdin_input_raw: it reads the stream as
# unsigned 32-bit words. The draws are 3 bytes each, so words straddle draws;
# the bytes of a sound generator are uniform either way.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 DRAWS --reseed-every|--reseed-once quick|all" >&2
    exit 2
fi
draws="$1" mode="$2" set="$3"
# Without dieharder the CTest run skips the battery (SKIP_RETURN_CODE), as the
# desktop tests skip a missing tool, except under CI, where scripts/deps.sh
# has installed it.
source "$(dirname "$0")/../tests/harness.sh"
command -v dieharder >/dev/null ||
    skip "dieharder is missing, so the generator's stream goes untested (scripts/deps.sh test installs it)"

# The quick set leaves out the tests that take longest (DNA 7, GCD 17,
# generalized minimum distance 201, OPSO 5, OQSO 6, squeeze 13, 32x32 rank 2,
# STS serial 102, byte-wise count of ones 9, lagged sums 203) and the one
# dieharder itself marks "Do Not Use" (14).
quick=(0 1 3 4 8 10 11 12 15 16 100 101 200 202 204 205 206 207 208 209)

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
run() {
    # dieharder closes the pipe when it is done, which ends rondelay-draws.
    "$draws" "$mode" | dieharder -g 200 "$@" | awk -F'|' '
        { verdict = $NF; gsub(/ /, "", verdict) }
        verdict == "PASSED" || verdict == "WEAK" || verdict == "FAILED"' >>"$results"
}
case "$set" in
quick) for test in "${quick[@]}"; do run -d "$test"; done ;;
all) run -a ;;
*) echo "dieharder.sh: unknown set '$set'" >&2; exit 2 ;;
esac

echo "dieharder over rondelay-draws $mode ($set):"
echo "     test_name   |ntup| tsamples |psamples|  p-value |Assessment"
cat "$results"
passed="$(grep -c 'PASSED *$' "$results" || true)"
weak="$(grep -c 'WEAK *$' "$results" || true)"
failed="$(grep -c 'FAILED *$' "$results" || true)"
if [ "$weak" -gt 0 ]; then
    echo "WEAK results (p below 0.005 or above 0.995; expected now and then):"
    grep 'WEAK *$' "$results"
fi
echo "$mode: $passed PASSED, $weak WEAK, $failed FAILED"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
