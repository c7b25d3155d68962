#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own (RONDELAY_SANITIZE) and runs the whole CTest suite
# there. Any report fails the run: ASan and UBSan stop the process at the
# first one, and LeakSanitizer fails it at exit.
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

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
