#!/usr/bin/env bash
# One entry point for a fresh checkout:
#   scripts/dev.sh run    install what running needs, build the programs, start Rondelay Adv
#   scripts/dev.sh test   install what testing needs, build everything, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
jobs=$(nproc)

configure() {
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

case "${1:-run}" in
run)
    scripts/deps.sh run
    # A new build folder is configured as a plain configure by hand would
    # (the tests on, the benchmarks only where Google Benchmark is there), so
    # the README's later commands find it as they expect; one that `test`
    # configured keeps its settings. Either way only the two programs are built.
    [ -f "$build/build.ninja" ] || configure
    cmake --build "$build" -j "$jobs" --target rondelay rondelay-adv
    exec "$build/full-program/rondelay-adv"
    ;;
test)
    scripts/deps.sh test
    # The tests include the README followed on a fresh Debian 12 root.
    configure -DRONDELAY_BUILD_TESTS=ON -DRONDELAY_BUILD_BENCHMARKS=ON -DRONDELAY_FRESH_ROOT_TEST=ON
    cmake --build "$build" -j "$jobs"
    # Each step runs with a fresh HOME and private temporary folders, and
    # fails if it leaves anything behind there (tests/untouched.sh).
    tests/untouched.sh ctest --test-dir "$build" --output-on-failure -j "$jobs"
    # The number helpers fuzzed for a short fixed time, then the whole suite
    # again under AddressSanitizer and UndefinedBehaviorSanitizer (the
    # battery over the generator's stream is the same there, so it runs once).
    tests/untouched.sh scripts/fuzz.sh
    tests/untouched.sh scripts/test-sanitized.sh -E dieharder
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
