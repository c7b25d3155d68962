#!/usr/bin/env bash
# Started with no window system to show a window on, each program says so in
# one line and ends with status 1, before Qt would look for a platform plugin.
#   no-display.sh PROGRAM...
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
# Nothing but the sanitizers' settings, where a sanitizer build has them.
keep=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -z "${!name:-}" ] || keep+=("$name=${!name}")
done

for program in "$@"; do
    name=$(basename "$program")
    status=0
    output=$(env -i "${keep[@]}" timeout 10 "$program" 2>&1) || status=$?
    expected="$name: no graphical display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    if [ "$status" != 1 ] || [ "$output" != "$expected" ]; then
        echo "FAIL: $name with an empty environment ended with status $status and said:" >&2
        printf '%s\n' "$output" | sed 's/^/    /' >&2
        echo "expected status 1 and: $expected" >&2
        exit 1
    fi
    echo "-- $name: \"$output\", status 1"
done
echo PASS
