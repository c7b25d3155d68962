# A Wayland desktop for the tests: Weston on its headless back end, 1024x768,
# its screen read back with weston-screenshooter. Sourced after xsession.sh,
# whose clean-up ends it.

weston_background=#204060

# start_weston RUNTIME-DIR SOCKET [--xwayland]: makes RUNTIME-DIR, Weston's
# XDG_RUNTIME_DIR, starts Weston there on SOCKET and waits for the socket.
# With --xwayland it offers an X display too, whose name it puts in
# WESTON_XDISPLAY.
start_weston() {
    local runtime=$1 socket=$2 xwayland=${3:-}
    command -v weston >/dev/null || skip_missing weston "no Wayland desktop can be started"
    mkdir -p -m 700 "$runtime"
    cat >"$xsession_dir/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff${weston_background#\#}
panel-position=none
locking=false
animation=none
startup-animation=none
INI
    local options=(--backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$socket"
        --config="$xsession_dir/weston.ini" --debug $xwayland)
    XDG_RUNTIME_DIR=$runtime weston "${options[@]}" >"$xsession_dir/weston.log" 2>&1 &
    local pid=$!
    xsession_pids+=($pid)
    weston_up_or_gone() {
        test -S "$runtime/$socket" || ! kill -0 "$pid" 2>/dev/null
    }
    wait_until 10 weston_up_or_gone && test -S "$runtime/$socket" ||
        fail "weston did not start: $(cat "$xsession_dir/weston.log")"
    require_tools weston-screenshooter convert
    if [ -n "$xwayland" ]; then
        wait_until 10 grep -q 'xserver listening on display' "$xsession_dir/weston.log" ||
            fail "weston offered no X display: $(cat "$xsession_dir/weston.log")"
        WESTON_XDISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$xsession_dir/weston.log" | head -n1)
    fi
}

# weston_drawn_box RUNTIME-DIR SOCKET SHOT: takes a screenshot into SHOT and
# prints "width height x y" of what differs from the background.
weston_drawn_box() {
    local runtime=$1 socket=$2 shot=$3
    rm -f "$xsession_dir"/wayland-screenshot*.png
    (cd "$xsession_dir" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter) \
        >/dev/null 2>&1 || return 1
    mv "$xsession_dir"/wayland-screenshot*.png "$shot" || return 1
    convert "$shot" -bordercolor "$weston_background" -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
        awk '{x = $3 - 1; y = $4 - 1; print $1, $2, x, y}'
}
