#!/usr/bin/env bash
# Builds the Debian package, checks what it depends on and carries,
# installs it, and starts each installed program on a real desktop.
# Installs into a scratch root with dpkg -x; as root in CI (CI=true) it
# installs for real with dpkg -i, and removes the package again afterwards.
#   deb-install.sh BUILD-DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

build=${1:?usage: $0 BUILD-DIR}
require_tools cpack dpkg-deb desktop-file-validate appstreamcli

cpack --config "$build/CPackConfig.cmake" -B "$xsession_dir/package" >"$xsession_dir/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$xsession_dir/cpack.log")"
deb=$(ls "$xsession_dir"/package/rondelay_*.deb)
note "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-liberation2 fonts-comic-neue; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
note "depends: $depends"

if [ "$(id -u)" = 0 ] && [ "${CI:-}" = true ]; then
    root=
    if dpkg-query -W -f='${Status}' rondelay 2>/dev/null | grep -q 'install ok installed'; then
        fail "rondelay is already installed on this machine; not replacing it"
    fi
    dpkg -i "$deb" >"$xsession_dir/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$xsession_dir/dpkg.log")"
    trap 'dpkg -r rondelay >/dev/null 2>&1; xsession_cleanup' EXIT
    note "installed with dpkg -i"
else
    root=$xsession_dir/root
    dpkg -x "$deb" "$root"
    note "unpacked into a scratch root"
fi

for program in rondelay rondelay-adv; do
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
    desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
        fail "$program.desktop does not validate"
    grep -qx "Exec=$program" "$root/usr/share/applications/$program.desktop" || fail "$program.desktop starts something else"
    icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$program.desktop")
    [ -s "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no hicolor icon $icon.svg"
done
for component in org.rondelay.Rondelay org.rondelay.RondelayAdv; do
    metainfo=$root/usr/share/metainfo/$component.metainfo.xml
    [ -s "$metainfo" ] || fail "no metainfo $component"
    appstreamcli validate --no-net "$metainfo" >"$xsession_dir/appstream.log" 2>&1 ||
        fail "$(basename "$metainfo"): $(cat "$xsession_dir/appstream.log")"
done
note "menu entries, icons and metainfo validate"

start_xsession
# Each installed program opens its window and ends on its Exit button.
start_program "$root/usr/bin/rondelay"
window=$(find_window 'Pipcaster by Orvandel') || fail "the installed rondelay opened no window: $(cat "$xsession_dir/program.log")"
click_twips "$window" 1170 6030 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the installed rondelay"
[ "$(program_status)" = 0 ] || fail "the installed rondelay ended with a failure"

start_program "$root/usr/bin/rondelay-adv"
window=$(find_window 'Pipcaster by Orvandel') || fail "the installed rondelay-adv opened no window: $(cat "$xsession_dir/program.log")"
click_twips "$window" 4500 6255 1545 510 # cmdEnd
wait_until 5 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "Exit did not end the installed rondelay-adv"
[ "$(program_status)" = 0 ] || fail "the installed rondelay-adv ended with a failure"
note "both installed programs opened their windows and ended on Exit"
echo PASS
