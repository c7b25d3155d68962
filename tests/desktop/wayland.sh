#!/usr/bin/env bash
# A program's main window on a Wayland desktop: Weston on its headless
# back end, read back with weston-screenshooter.
#   wayland.sh PATH-TO-PROGRAM WIDTH HEIGHT xwayland|native|stale-display
# xwayland: Weston offers an X display too, as desktops do, and the program
#   takes it: the caption-only hints, fixed size and centring of X11 hold.
# native: Wayland alone. The window is drawn without Qt's client-side title
#   bar and its buttons; Wayland gives a client no say in where it goes. The
#   program says so once on standard error.
# stale-display: Wayland alone, with DISPLAY naming an X display that no
#   server answers: the program starts on Wayland all the same.
set -euo pipefail
here=$(dirname "$0")
source "$here/xsession.sh"

program=${1:?usage: $0 PATH-TO-PROGRAM WIDTH HEIGHT xwayland|native|stale-display}
width=${2:?} height=${3:?} mode=${4:?}
source "$here/weston.sh"

socket=rondelay-wayland
start_weston "$XDG_RUNTIME_DIR" $socket $([ "$mode" = xwayland ] && echo --xwayland)

unset DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION QT_SCALE_FACTOR
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8
if [ "$mode" = xwayland ]; then
    export DISPLAY=$WESTON_XDISPLAY
    note "weston on $socket with Xwayland on $DISPLAY"
elif [ "$mode" = stale-display ]; then
    # Far above the displays that X servers started with -displayfd take,
    # so no parallel test's server can appear there.
    for n in $(seq 6000 6099); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    export DISPLAY=:$n
    note "weston on $socket, Wayland alone; DISPLAY=$DISPLAY, where no X server answers"
else
    note "weston on $socket, Wayland alone"
fi

start_program "$program"
shot=$xsession_dir/shot.png
drawn_box() {
    weston_drawn_box "$XDG_RUNTIME_DIR" $socket "$shot"
}
window_drawn() {
    program_running || fail "the program ended: $(cat "$xsession_dir/program.log")"
    read -r bw bh bx by <<<"$(drawn_box)" && ((bw >= width && bh >= height && bw < 1024))
}
# The frame has settled once two screenshots in a row show it alike.
frame_settled() {
    local before="$bw $bh $bx $by"
    window_drawn && [ "$bw $bh $bx $by" = "$before" ]
}
wait_until 15 window_drawn || fail "no window appeared on the screen: $(cat "$xsession_dir/program.log")"
wait_until 5 frame_settled || fail "the window's frame kept changing: last ${bw}x$bh at $bx,$by"
[ -n "${RONDELAY_SCREENSHOT_DIR:-}" ] && cp "$shot" "$RONDELAY_SCREENSHOT_DIR/wayland-$mode-$(basename "$program").png"
note "drawn: ${bw}x$bh at $bx,$by"

# What the program says of the platform it runs on, in its own name.
notices=$(grep -c "^$(basename "$program"): on Wayland the compositor chooses" "$xsession_dir/program.log" || true)
if [ "$mode" != xwayland ]; then
    # Only the client area is drawn: no title bar, no buttons.
    [ "$bw $bh" = "$width $height" ] ||
        fail "the window is drawn ${bw}x$bh, its client area is ${width}x$height: a title bar with buttons was added"
    note "drawn as its client area alone, ${width}x$height, with no title-bar buttons"
    [ "$notices" = 1 ] ||
        fail "the program said $notices times what its windows lose on Wayland: $(cat "$xsession_dir/program.log")"
    note "said once what the windows lose on Wayland"
else
    [ "$notices" = 0 ] || fail "on Xwayland the program said it runs on Wayland: $(cat "$xsession_dir/program.log")"
    # On the X display: the window manager reads the program's hints.
    require_tools xdotool xprop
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
