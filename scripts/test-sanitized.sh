#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own (RONDELAY_SANITIZE) and runs the whole CTest suite
# there. Any report fails the test it comes from: ASan and UBSan stop the
# process at the first one, and LeakSanitizer fails it at exit. The
# sanitizers' options and suppressions are the tests' own (tests/CMakeLists.txt),
# so `ctest --test-dir build-sanitize` alone does the same.
#
#   scripts/test-sanitized.sh            build-sanitize/, all tests
#   scripts/test-sanitized.sh -R monkey  extra arguments go to ctest
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRONDELAY_SANITIZE=ON -DRONDELAY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
