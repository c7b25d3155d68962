#!/usr/bin/env bash
# A program's main window on a Wayland desktop: Weston on its headless
# back end, read back with weston-screenshooter.
#   wayland.sh PATH-TO-PROGRAM WIDTH HEIGHT xwayland|native
# xwayland: Weston offers an X display too, as desktops do, and the program
#   takes it: the caption-only hints, fixed size and centring of X11 hold.
# native: Wayland alone. The window is drawn without Qt's client-side title
#   bar and its buttons; Wayland gives a client no say in where it goes.
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-PROGRAM WIDTH HEIGHT xwayland|native}
width=${2:?} height=${3:?} mode=${4:?}
require_tools weston-screenshooter xdotool xprop xwininfo convert
command -v weston >/dev/null || skip_missing weston "no Wayland desktop can be started"

background=#204060
cat >"$xsession_dir/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff${background#\#}
panel-position=none
locking=false
animation=none
startup-animation=none
INI
socket=rondelay-wayland
options=(--backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket=$socket
    --config="$xsession_dir/weston.ini" --debug)
[ "$mode" = xwayland ] && options+=(--xwayland)
weston "${options[@]}" >"$xsession_dir/weston.log" 2>&1 &
weston_pid=$!
xsession_pids+=($weston_pid)
weston_up_or_gone() {
    test -S "$XDG_RUNTIME_DIR/$socket" || ! kill -0 "$weston_pid" 2>/dev/null
}
wait_until 10 weston_up_or_gone && test -S "$XDG_RUNTIME_DIR/$socket" ||
    fail "weston did not start: $(cat "$xsession_dir/weston.log")"

unset DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION QT_SCALE_FACTOR
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8
if [ "$mode" = xwayland ]; then
    wait_until 10 grep -q 'xserver listening on display' "$xsession_dir/weston.log" ||
        fail "weston offered no X display: $(cat "$xsession_dir/weston.log")"
    export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$xsession_dir/weston.log" | head -n1)
    note "weston on $socket with Xwayland on $DISPLAY"
else
    note "weston on $socket, Wayland alone"
fi

start_program "$program"
shot=$xsession_dir/shot.png
# Prints "width height x y" of what differs from the background.
drawn_box() {
    rm -f "$xsession_dir"/wayland-screenshot*.png
    (cd "$xsession_dir" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$xsession_dir"/wayland-screenshot*.png "$shot" || return 1
    convert "$shot" -bordercolor "$background" -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
        awk '{x = $3 - 1; y = $4 - 1; print $1, $2, x, y}'
}
window_drawn() {
    program_running || fail "the program ended: $(cat "$xsession_dir/program.log")"
    read -r bw bh bx by <<<"$(drawn_box)" && ((bw >= width && bh >= height && bw < 1024))
}
wait_until 15 window_drawn || fail "no window appeared on the screen: $(cat "$xsession_dir/program.log")"
sleep 0.5 # let the frame settle, then read it again
read -r bw bh bx by <<<"$(drawn_box)"
[ -n "${RONDELAY_SCREENSHOT_DIR:-}" ] && cp "$shot" "$RONDELAY_SCREENSHOT_DIR/wayland-$mode-$(basename "$program").png"
note "drawn: ${bw}x$bh at $bx,$by"

if [ "$mode" = native ]; then
    # Only the client area is drawn: no title bar, no buttons.
    [ "$bw $bh" = "$width $height" ] ||
        fail "the window is drawn ${bw}x$bh, its client area is ${width}x$height: a title bar with buttons was added"
    note "drawn as its client area alone, ${width}x$height, with no title-bar buttons"
else
    # On the X display: the window manager reads the program's hints.
    source "$here/checks.sh"
    window=$(xdotool search --name 'Pipcas' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] || fail "the program opened no window on the X display; it ran on Wayland"
    title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$title" = "     Pipcaster by Orvandel" ] || fail "title is \"$title\""
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $width by $height" <<<"$hints" || fail "minimum size: $hints"
    grep -q "program specified maximum size: $width by $height" <<<"$hints" || fail "maximum size: $hints"
    xprop -id "$window" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x4, 0xa' || fail "hints: $(xprop -id "$window" _MOTIF_WM_HINTS)"
    # Weston's X window manager honours the place asked for the frame's
    # corner at the first show but neither says how large its frame is nor
    # lets a window move itself later: the frame, drawn with its shadow, is
    # centred within the frame's own size.
    dx=$((2 * bx + bw - 1024)) dy=$((2 * by + bh - 768))
    ((${dx#-} <= bw - width && ${dy#-} <= bh - height)) ||
        fail "the framed window ${bw}x$bh at $bx,$by is not centred on 1024x768"
    note "on Xwayland: caption, caption-only hints, fixed size; the frame is centred"
fi

echo PASS
