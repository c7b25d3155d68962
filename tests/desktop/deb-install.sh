#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, checks what it depends
# on and carries, installs it, checks the installed programs' hardening, and
# starts each installed program on a real desktop. PLANT is the stand-in
# library of tests/loading/planted-library.sh.
# Installs into a scratch root with dpkg -x; as root in CI (CI=true) it
# installs for real with dpkg -i, and removes the package again afterwards.
#   deb-install.sh BUILD-DIR PLANT
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

build=${1:?usage: $0 BUILD-DIR PLANT}
plant=${2:?usage: $0 BUILD-DIR PLANT}
require_tools cpack dpkg-deb desktop-file-validate appstreamcli lintian hardening-check objdump identify readelf

# Release builds are hardened; sanitizer builds carry their own
# instrumentation instead, and their package is not the one that ships.
hardened=yes
grep -Eq '^RONDELAY_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && hardened=
[ -n "$hardened" ] || note "NOTE: a sanitizer build; its hardening is not checked"

# Fortified functions: the checked variants replace calls whose buffer size
# the compiler knows, and these programs make none, so hardening-check has
# nothing to find in them. The flags the programs were compiled with say it.
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fcf-protection; do
    [ -n "$hardened" ] || break
    grep -q -- "FLAGS = .*$flag" "$build/build.ninja" 2>/dev/null || grep -rqs -- "$flag" "$build"/*/CMakeFiles/*/flags.make ||
        fail "the programs are not compiled with $flag"
done

cpack --config "$build/CPackConfig.cmake" -B "$xsession_dir/package" >"$xsession_dir/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$xsession_dir/cpack.log")"
deb=$(ls "$xsession_dir"/package/rondelay_*.deb)
note "built $(basename "$deb")"

# Debian's policy: no errors and no warnings.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$xsession_dir/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$xsession_dir/lintian.log")"
note "lintian: no errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 qt6-qpa-plugins fonts-liberation2 fonts-comic-neue; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
note "depends: $depends"

if [ "$(id -u)" = 0 ] && [ "${CI:-}" = true ]; then
    root=
    if dpkg-query -W -f='${Status}' rondelay 2>/dev/null | grep -q 'install ok installed'; then
        fail "rondelay is already installed on this machine; not replacing it"
    fi
    dpkg -i "$deb" >"$xsession_dir/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$xsession_dir/dpkg.log")"
    trap 'status=$?; dpkg -r rondelay >/dev/null 2>&1; xsession_cleanup $status' EXIT
    note "installed with dpkg -i"
else
    root=$xsession_dir/root
    dpkg -x "$deb" "$root"
    note "unpacked into a scratch root"
fi

for program in rondelay rondelay-adv; do
    binary=$root/usr/games/$program
    [ -x "$binary" ] || fail "/usr/games/$program is not installed"
    if [ -n "$hardened" ]; then
        # Stack protector, read-only relocations, immediate binding and
        # position independence, as hardening-check reads them.
        hardening-check --nofortify --nocfprotection "$binary" >"$xsession_dir/hardening.log" 2>&1 ||
            fail "hardening-check $program: $(cat "$xsession_dir/hardening.log")"
        # Control-flow protection: hardening-check looks for the linker's CET
        # note, which ld leaves out while Debian 12's C start files (Scrt1.o,
        # crti.o) carry none; the branch targets the compiler marks are there.
        hardening-check "$binary" >"$xsession_dir/hardening-all.log" 2>&1 || true
        if ! grep -q 'Control flow integrity: yes' "$xsession_dir/hardening-all.log"; then
            targets=$(objdump -d "$binary" | grep -c endbr64 || true)
            ((targets >= 100)) || fail "$program has $targets branch-target marks: built without -fcf-protection"
        fi
    fi
    [ -s "$root/usr/share/man/man6/$program.6.gz" ] || fail "no manual page for $program"
    desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
        fail "$program.desktop does not validate"
    grep -qx "Exec=$program" "$root/usr/share/applications/$program.desktop" || fail "$program.desktop starts something else"
    icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$program.desktop")
    [ -s "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no hicolor icon $icon.svg"
    for size in 16 22 24 32 48 64 128 256; do
        png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
        [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon $icon.png"
    done
done
# Rondelay Adv's fairness window is linked into the program: the package
# carries no library or module of its own for it to load.
libraries=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -E '\.so(\.|$)' || true)
[ -z "$libraries" ] || fail "the package carries libraries: $libraries"
note "hardening-check passes both programs; no library of their own; manual pages and icons installed"
# No run-time search path in anything packaged, and a copy of an installed
# program loads no library placed around it.
dpkg -x "$deb" "$xsession_dir/contents"
bash "$here/../loading/no-runpath.sh" "$xsession_dir/contents" ||
    fail "a packaged binary carries a run-time search path"
bash "$here/../loading/planted-library.sh" "$plant" "$root/usr/games/rondelay" "$root/usr/games/rondelay-adv" ||
    fail "a copy of an installed program loaded a planted library"
release=$(zcat "$root/usr/share/doc/rondelay/changelog.gz" | sed -n 's/^ -- .*>  //p' | head -n1)
release=$(date -u -d "$release" +%Y-%m-%d)
for component in org.rondelay.Rondelay org.rondelay.RondelayAdv; do
    metainfo=$root/usr/share/metainfo/$component.metainfo.xml
    [ -s "$metainfo" ] || fail "no metainfo $component"
    appstreamcli validate --no-net "$metainfo" >"$xsession_dir/appstream.log" 2>&1 ||
        fail "$(basename "$metainfo"): $(cat "$xsession_dir/appstream.log")"
    ! grep -q 'example\.' "$metainfo" || fail "$(basename "$metainfo") names a placeholder address"
    grep -q "<release version=\"1.00\" date=\"$release\"/>" "$metainfo" ||
        fail "$(basename "$metainfo") does not give the changelog's release date $release"
done
note "menu entries, icons and metainfo validate; the release date is the changelog's, $release"

start_xsession
# Each installed program opens its window and ends on its Exit button.
start_program "$root/usr/games/rondelay"
window=$(find_window 'Pipcaster by Orvandel') || fail "the installed rondelay opened no window: $(cat "$xsession_dir/program.log")"
click_twips "$window" 1170 6030 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the installed rondelay"
[ "$(program_status)" = 0 ] || fail "the installed rondelay ended with a failure"

start_program "$root/usr/games/rondelay-adv"
window=$(find_window 'Pipcaster by Orvandel') || fail "the installed rondelay-adv opened no window: $(cat "$xsession_dir/program.log")"
# The list's context menu from the keyboard, its last entry "Fairness…".
click_twips "$window" 4275 585 3030 3705 # txtOP
xdotool key --clearmodifiers Menu
sleep 0.5
xdotool key Up Return
fairness=$(find_window 'Fairness of the main list') ||
    fail "the installed rondelay-adv opened no fairness window: $(cat "$xsession_dir/program.log")"
# It has the focus as it opens; Esc closes it, so that it covers nothing.
xdotool key Escape
wait_until 5 bash -c "! xdotool search --onlyvisible --name 'Fairness of the main list' >/dev/null 2>&1" ||
    fail "Esc did not close the fairness window $fairness"
click_twips "$window" 4500 6255 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the installed rondelay-adv"
[ "$(program_status)" = 0 ] || fail "the installed rondelay-adv ended with a failure"
note "both installed programs opened their windows and ended on Exit; Rondelay Adv opened its fairness window"
echo PASS
