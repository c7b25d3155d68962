#!/usr/bin/env bash
# The long randomness run: dieharder's whole battery (-a) over rondelay-draws
# in both roll paths, side by side. Too long for every test run; CTest runs
# only a quick set (tests dieharder-reseed-every and dieharder-reseed-once).
#
#   scripts/dieharder-full.sh [BUILD_DIR]     (default: build)
#
# Builds rondelay-draws in BUILD_DIR if needed, writes each path's full
# report to BUILD_DIR/dieharder-reseed-{every,once}.txt and prints the
# verdict counts. Exits non-zero when any result is FAILED.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$jobs" --target rondelay-draws
draws="$build/tools/rondelay-draws"

pids=()
for mode in every once; do
    "$root/scripts/dieharder.sh" "$draws" "--reseed-$mode" all >"$build/dieharder-reseed-$mode.txt" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for mode in every once; do
    grep -A 1000 '^WEAK results' "$build/dieharder-reseed-$mode.txt" | grep -v "^--reseed" || true
    tail -n 1 "$build/dieharder-reseed-$mode.txt"
done
exit "$status"
