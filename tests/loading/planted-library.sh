#!/usr/bin/env bash
# A copied program loads none of the libraries that someone else placed
# around it. Each program is copied into a folder of its own, bin/, as a
# user copies a program into a private folder; a stand-in for every library
# it names is placed beside the copy, in ../lib beside that folder and in
# the working directory; the copy then runs for a moment on Qt's offscreen
# platform. The loader's own trace (LD_DEBUG=libs) must show no look at any
# of those places, and the stand-ins' constructors must not have run.
#   planted-library.sh PLANT PROGRAM...   PLANT: the stand-in (plant.cpp), built
set -euo pipefail

plant=${1:?usage: $0 PLANT PROGRAM...}
shift
[ $# -gt 0 ] || { echo "usage: $0 PLANT PROGRAM..." >&2; exit 2; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

top=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-plant.XXXXXX")
trap 'rm -rf "$top"' EXIT
top=$(cd "$top" && pwd -P)
# What the programs save or cache as they run stays in the folder too.
source "$(dirname "$0")/../harness.sh"
use_own_home "$top/home"

for program in "$@"; do
    name=$(basename "$program")
    run=$top/$name
    mkdir -p "$run/bin" "$run/lib" "$run/work"
    cp "$program" "$run/bin/$name"
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED) *Shared library: \[\(.*\)\]/\1/p')
    [ -n "$needed" ] || fail "$program names no library"
    for library in $needed; do
        for place in bin lib work; do
            cp "$plant" "$run/$place/$library"
        done
    done

    # The program's own environment, less what would make the loader search
    # elsewhere on purpose.
    status=0
    (cd "$run/work" && exec env -u LD_LIBRARY_PATH -u LD_PRELOAD QT_QPA_PLATFORM=offscreen \
        RONDELAY_PLANT_MARKER="$run/marker" LD_DEBUG=libs LD_DEBUG_OUTPUT="$run/ld" \
        timeout 3 "$run/bin/$name") >"$run/output" 2>&1 || status=$?
    # Still running when the time was up: past loading, into its event loop.
    [ "$status" = 124 ] || fail "$name ended with status $status before its time was up: $(cat "$run/output")"

    if [ -e "$run/marker" ]; then
        fail "$name ran the code of a planted library: $(tr '\n' ' ' <"$run/marker")"
    fi
    # Each path the loader tried, relative ones taken from the working directory.
    looked=$(cat "$run"/ld.* | sed -n 's/.*trying file=//p; s/.*calling init: //p' | while read -r path; do
        case $path in /*) ;; *) path=$run/work/$path ;; esac
        case $path in "$run"/*) echo "$path" ;; esac
    done | sort -u)
    [ -z "$looked" ] || fail "$name looked for its libraries where they were planted: $(tr '\n' ' ' <<<"$looked")"
    echo "-- $name: none of $(wc -w <<<"$needed") planted libraries (beside it, in ../lib, in the working directory) was looked at"
done
echo PASS
