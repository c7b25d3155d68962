#!/usr/bin/env bash
# Rondelay Adv under a dark colour scheme, as a user of qt6ct with Fusion
# has it, either qt6ct's "darker" or a high-contrast scheme of yellow on
# black with a yellow selection: the main window keeps its own light
# colours, and every caption, the count box, the list and the frame's line
# stay dark on white; the list's selection, the count box's focus frame and
# the list's scroll bar keep the toolkit's standard light colours, none the
# desktop's; the fairness window, opened from the list's context menu,
# follows the desktop's scheme and its text stays light on dark. Read from
# screenshots; RONDELAY_SCREENSHOTS names a folder to keep them in.
#   dark-scheme.sh PATH-TO-RONDELAY-ADV [darker|high-contrast]
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-RONDELAY-ADV [darker|high-contrast]}
name=${2:-darker}
theme=
for dir in /usr/lib/*/qt6/plugins/platformthemes; do
    [ -e "$dir/libqt6ct.so" ] && theme=$dir/libqt6ct.so
done
[ -n "$theme" ] || skip_missing qt6ct "no desktop colour scheme can be chosen"
case $name in
darker)
    scheme=/usr/share/qt6ct/colors/darker.conf
    [ -e "$scheme" ] || skip_missing "qt6ct's darker scheme" "no desktop colour scheme can be chosen"
    ;;
high-contrast) ;;
*) fail "no scheme named $name" ;;
esac
start_xsession

config=$xsession_dir/config
mkdir -p "$config/qt6ct"
if [ "$name" = high-contrast ]; then
    # The roles in QPalette's order: window text, button, light, midlight,
    # dark, mid, text, bright text, button text, base, window, shadow,
    # highlight, highlighted text, link, visited link, alternate base, none,
    # tooltip base, tooltip text, placeholder text.
    scheme=$config/qt6ct/high-contrast.conf
    colours='#ffffff00, #ff000000, #ffffffff, #ff808080, #ff808080, #ff808080, #ffffff00, #ffffffff, #ffffff00, #ff000000, #ff000000, #ffffffff, #ffffff00, #ff000000, #ff00ffff, #ff00ff00, #ff000000, #ff000000, #ff000000, #ffffff00, #80ffff00'
    cat >"$scheme" <<CONF
[ColorScheme]
active_colors=$colours
disabled_colors=$colours
inactive_colors=$colours
CONF
fi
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
    local caption=$1 count
    shift
    count=$(ink "$shot" "$@")
    ((count >= 10)) || fail "$caption is unreadable under the $name scheme: $count dark pixels on its face"
}

# The colour of a pixel of the window, given in pixels from its corner.
pixel_colour() {
    convert "$1" -crop "1x1+$((cx + $2))+$((cy + $3))" +repage -format '%[hex:p{0,0}]' info:
}

# The colour most pixels of a rectangle show, given in the window's twips.
commonest_colour() {
    local image=$1 left=$2 top=$3 width=$4 height=$5
    convert "$image" -crop "$((width / 15))x$((height / 15))+$((cx + left / 15))+$((cy + top / 15))" +repage \
        -format %c histogram:info:- | sort -rn | sed -n '1s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}

# Roll for 2000 times, so that the list holds more values than it shows.
click_at "$main" $((3555 / 15 + 8)) $(((5310 + 232) / 15)) # Option1(1), at its round mark
click_twips "$main" 4815 5310 1005 420                     # txtINP
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 2000
wait_for_paint || true
screenshot "$shot"
keep "$shot" "$name-scheme-count.png"
# The count box's focus frame, the middle of its top edge: Fusion's
# standard focus blue, #26709E.
frame=$(pixel_colour "$shot" $(((4815 + 1005 / 2) / 15)) $((5310 / 15)))
[ "$frame" = 26709E ] || fail "the count box's focus frame is #$frame under the $name scheme, not the standard #26709E"
click_twips "$main" 1170 5040 1545 510 # cmdRoll
wait_for_paint || true
screenshot "$shot"
keep "$shot" "$name-scheme-main.png"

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

# The list's scroll bar, its middle column inside the box's right edge:
# the slider at the top, below the up arrow, and the groove near the
# bottom, above the down arrow, in Fusion's standard light greys (about
# 247 and 230), not flat white.
bar_x=$(((4275 + 3030) / 15 - 8))
slider=$(pixel_grey "$shot" $((cx + bar_x)) $((cy + 585 / 15 + 20)))
groove=$(pixel_grey "$shot" $((cx + bar_x)) $((cy + (585 + 3705) / 15 - 20)))
((slider >= 236 && slider <= 250 && groove >= 226 && groove <= 234)) ||
    fail "the list's scroll bar is not the standard grey under the $name scheme: slider $slider, groove $groove (the standard's 236 to 250 and 226 to 234)"
note "the list's scroll bar: slider $slider on groove $groove"

# The list's selection: Ctrl+A in the list; its band is what most of the
# lines it shows are, the standard light palette's #308CC6.
click_twips "$main" 4275 2000 3030 600 # into the list
xdotool key --clearmodifiers ctrl+a
wait_for_paint || true
screenshot "$shot"
keep "$shot" "$name-scheme-selection.png"
band=$(commonest_colour "$shot" 4350 615 2700 900)
[ "$band" = 308CC6 ] || fail "the list's selection is #$band under the $name scheme, not the standard #308CC6"
note "the list's selection and the count box's focus frame keep the standard colours"

# The fairness window from the list's context menu, its last entry.
xdotool key --clearmodifiers Menu
sleep 0.5
xdotool key Up Return
fairness=$(find_window 'Fairness') || fail "the list's Fairness… opened no window"
wait_for_paint || true
read -r fx fy fw fh <<<"$(client_geometry "$fairness")"
screenshot "$shot"
keep "$shot" "$name-scheme-fairness.png"
corner=$(pixel_grey "$shot" $((fx + fw - 5)) $((fy + fh - 5)))
((corner < 128)) || fail "the fairness window does not follow the $name scheme: its corner has grey $corner"
light=$(convert "$shot" -crop "${fw}x$fh+$fx+$fy" +repage -colorspace Gray -threshold 50% -format '%[fx:int(w*h*mean)]' info:)
((light >= 500)) || fail "the fairness window shows hardly any light text on its dark face: $light pixels"
note "the fairness window follows the $name scheme: $light light pixels on a face of grey $corner"
echo PASS
