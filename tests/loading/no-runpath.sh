#!/usr/bin/env bash
# No built program or shared object carries a run-time search path. The
# programs link no private shared library, so they need none, and the loader
# searches an RPATH or RUNPATH before the system's folders: an empty entry
# means the working directory, $ORIGIN/../lib a folder beside a copy of the
# program, and either lets a library placed there run in the program.
#   no-runpath.sh FOLDER...   every ELF executable and shared object under FOLDER
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 FOLDER..." >&2; exit 2; }
command -v readelf >/dev/null || { echo "FAIL: readelf is not installed (binutils)" >&2; exit 1; }

checked=0 found=0
while IFS= read -r -d '' file; do
    [ "$(LC_ALL=C head -c 4 "$file")" = $'\x7fELF' ] || continue
    # CMake's own compiler probes are not the project's.
    case $file in */CMakeFiles/*) continue ;; esac
    checked=$((checked + 1))
    if paths=$(readelf -d "$file" | grep -E '\((RPATH|RUNPATH)\)'); then
        echo "FAIL: $file: $(sed 's/.*(\(R[A-Z]*PATH\)) *Library r[a-z]*path: /\1 /' <<<"$paths")" >&2
        found=$((found + 1))
    fi
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

((checked > 0)) || { echo "FAIL: no ELF file found under $*" >&2; exit 1; }
((found == 0)) || exit 1
echo "-- $checked ELF files, none with an RPATH or RUNPATH"
