#!/usr/bin/env bash
# One entry point for a fresh checkout:
#   scripts/dev.sh run    install what is missing, build, start Rondelay Adv
#   scripts/dev.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
jobs=$(nproc)

scripts/deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

case "${1:-run}" in
run)
    exec "$build/full-program/rondelay-adv"
    ;;
test)
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    # The number helpers fuzzed for a short fixed time, then the whole suite
    # again under AddressSanitizer and UndefinedBehaviorSanitizer (the
    # battery over the generator's stream is the same there, so it runs once).
    scripts/fuzz.sh
    scripts/test-sanitized.sh -E dieharder
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
