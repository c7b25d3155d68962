#!/usr/bin/env bash
# Builds the libFuzzer targets of the number helpers with clang and runs each
# for a fixed time, starting from the committed seeds in fuzz/corpus/.
# Prints each target's number of executions; exits non-zero on any finding,
# whose input libFuzzer saves under the build folder's artifacts/.
#
#   scripts/fuzz.sh                     30 s a target, as CI runs it
#   FUZZ_SECONDS=3600 scripts/fuzz.sh   a longer run
#
# A finding is replayed with: build-fuzz/fuzz/fuzz-NAME build-fuzz/artifacts/NAME-crash-...
# Needs clang-14 and libclang-rt-14-dev, which it installs where they are
# missing (scripts/deps.sh fuzz), as scripts/dev.sh installs what it needs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" fuzz
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4
compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$compiler" ]; then
    echo "fuzz.sh: clang++ not found (Debian: clang-14 libclang-rt-14-dev)" >&2
    exit 1
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DRONDELAY_FUZZ=ON -DRONDELAY_BUILD_TESTS=OFF -DRONDELAY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz-texttonumber fuzz-tointeger16

mkdir -p "$build/artifacts"
status=0
for name in texttonumber tointeger16; do
    # New inputs go to the build folder; the committed seeds stay as they are.
    work="$build/corpus/$name"
    mkdir -p "$work"
    log="$build/fuzz-$name.log"
    if "$build/fuzz/fuzz-$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
        result="no finding"
    else
        result="FINDING (see $log)"
        status=1
        tail -n 30 "$log" >&2
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    echo "fuzz-$name: ${runs:-?} executions in ${seconds} s, $result"
done
exit "$status"
