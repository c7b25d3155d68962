#!/usr/bin/env bash
# Rondelay Adv under a dark colour scheme, as a user of qt6ct's "darker"
# scheme with Fusion has it: the main window keeps its own light colours,
# and every caption, the count box, the list and the frame's line stay
# dark on white; the fairness window, opened from the list's context menu,
# follows the dark scheme and its text stays light on dark. Read from
# screenshots; RONDELAY_SCREENSHOTS names a folder to keep them in.
#   dark-scheme.sh PATH-TO-RONDELAY-ADV
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV}
theme=
for dir in /usr/lib/*/qt6/plugins/platformthemes; do
    [ -e "$dir/libqt6ct.so" ] && theme=$dir/libqt6ct.so
done
[ -n "$theme" ] || skip_missing qt6ct "no desktop colour scheme can be chosen"
scheme=/usr/share/qt6ct/colors/darker.conf
[ -e "$scheme" ] || skip_missing "qt6ct's darker scheme" "no desktop colour scheme can be chosen"
start_xsession

config=$xsession_dir/config
mkdir -p "$config/qt6ct"
cat >"$config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
CONF
XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=qt6ct start_program "$program"
main=$(find_window 'Pipcaster by Orvandel') || fail "no main window appeared: $(cat "$xsession_dir/program.log")"
wait_until 5 window_focused "$main" || fail "the main window never got the keyboard focus"
read -r cx cy _ _ <<<"$(client_geometry "$main")"
shot=$xsession_dir/main.png

keep() {
    [ -z "${RONDELAY_SCREENSHOTS:-}" ] || { mkdir -p "$RONDELAY_SCREENSHOTS" && cp "$1" "$RONDELAY_SCREENSHOTS/$2"; }
}

# How many pixels of the screenshot's rectangle, given in the window's
# twips, are darker (or, with "light", lighter) than mid-grey.
ink() {
    local image=$1 left=$2 top=$3 width=$4 height=$5 tone=${6:-dark}
    local measure='int(w*h*(1-mean))'
    [ "$tone" = dark ] || measure='int(w*h*mean)'
    convert "$image" -crop "$((width / 15))x$((height / 15))+$((cx + left / 15))+$((cy + top / 15))" +repage \
        -colorspace Gray -threshold 50% -format "%[fx:$measure]" info:
}

# Each caption: its name, and its text's rectangle in the window's twips.
expect_dark_text() {
    local name=$1 count
    shift
    count=$(ink "$shot" "$@")
    ((count >= 10)) || fail "$name is unreadable under the dark scheme: $count dark pixels on its face"
}

# Roll for 3 times, so that the list holds values.
click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # Option1(1), at its round mark
click_twips "$main" 4815 5310 1005 420                     # txtINP
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 3
click_twips "$main" 1170 5040 1545 510 # cmdRoll
wait_for_paint || true
screenshot "$shot"
keep "$shot" dark-scheme-main.png

[ "$(pixel_grey "$shot" $((cx + 7500 / 15)) $((cy + 7000 / 15)))" -ge 250 ] || fail "the main window is no longer white"
expect_dark_text "Roll" 1170 5040 1545 510
expect_dark_text "Clear List" 1170 5670 1545 510
expect_dark_text "Simulation" 1170 6300 1545 510
expect_dark_text "Exit" 4500 6255 1545 510
expect_dark_text "Roll Once" 3900 4815 1290 375
expect_dark_text "Roll for times" 3900 5310 900 465
expect_dark_text "the count box" 4815 5310 1005 420
expect_dark_text "the list" 4275 585 3030 600
# The frame's left edge, between the controls inside it.
expect_dark_text "Frame1's line" 450 5900 15 300
note "the main window's captions, count, list and frame are dark on white"

# The fairness window from the list's context menu, its last entry.
click_twips "$main" 4275 2000 3030 600 # into the list
xdotool key --clearmodifiers Menu
sleep 0.5
xdotool key Up Return
fairness=$(find_window 'Fairness') || fail "the list's Fairness… opened no window"
wait_for_paint || true
read -r fx fy fw fh <<<"$(client_geometry "$fairness")"
screenshot "$shot"
keep "$shot" dark-scheme-fairness.png
corner=$(pixel_grey "$shot" $((fx + fw - 5)) $((fy + fh - 5)))
((corner < 128)) || fail "the fairness window does not follow the dark scheme: its corner has grey $corner"
light=$(convert "$shot" -crop "${fw}x$fh+$fx+$fy" +repage -colorspace Gray -threshold 50% -format '%[fx:int(w*h*mean)]' info:)
((light >= 500)) || fail "the fairness window shows hardly any light text on its dark face: $light pixels"
note "the fairness window follows the dark scheme: $light light pixels on a face of grey $corner"
echo PASS
