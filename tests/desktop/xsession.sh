# A real X desktop for the end-to-end tests and the screenshot script:
# Xvfb on a free display with a window manager, helpers to find windows,
# click and type as a person would, and to read pixels from screenshots.
# Sourced by bash scripts; everything started here ends when the script
# exits.
#
# The window manager is IceWM where it is installed: it honours every field
# of _MOTIF_WM_HINTS, so the title bar shows the caption only. Openbox, the
# fallback (or RONDELAY_TEST_WM=openbox), always draws its minimise,
# maximise and close buttons whatever a program asks for.
# RONDELAY_TEST_WM=kwin starts KDE's KWin instead, where it is installed.

source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# The session's folder, which is also the home of everything started in it:
# the X server, the window manager, the session bus and the services it
# starts, the programs and the tools that check them.
xsession_dir=$(mktemp -d "${TMPDIR:-/tmp}/rondelay-x.XXXXXX")
use_own_home "$xsession_dir"
xsession_pids=()

# Ends everything started here. A failed test shows what the program
# wrote, a sanitizer's report included, which would otherwise stay in the
# log file. The exit status is `status`, or that of the last command.
xsession_cleanup() {
    local status=${1:-$?} pid
    if [ "$status" != 0 ] && [ "$status" != "$HARNESS_SKIP" ] && [ -s "$xsession_dir/program.log" ]; then
        echo "---- what the program wrote" >&2
        sed 's/^/    /' "$xsession_dir/program.log" >&2
        echo "----" >&2
    fi
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        pid=${xsession_pids[i]}
        { kill "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    rm -rf "$xsession_dir"
}
trap xsession_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() {
    echo "-- $*"
}

# A test that needs `tool`, which is missing here, is skipped with `why`
# (harness.sh's skip: a failure under CI). A tool that is there but does not
# start fails the test everywhere.
skip_missing() {
    skip "$1 is missing, so $2 (scripts/deps.sh test installs it)"
}

# Polls `command...` every 0.1 s until it succeeds or `seconds` pass.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The other tools a test needs: a missing one skips the test too, and fails
# it under CI (skip_missing).
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip_missing "$tool" "this cannot run"
    done
}

# Starts Xvfb on a display it picks itself (-displayfd), so parallel runs
# never collide, then the window manager. Skips where Xvfb is not installed
# (skip_missing). Sets DISPLAY and XSESSION_WM.
start_xsession() {
    local size=${1:-1280x1024}
    command -v Xvfb >/dev/null || skip_missing Xvfb "no real desktop can be started"
    require_tools xdotool xprop xwininfo import convert
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$xsession_dir/display" >"$xsession_dir/xvfb.log" 2>&1 &
    xsession_pids+=($!)
    wait_until 10 test -s "$xsession_dir/display" || fail "Xvfb did not start: $(cat "$xsession_dir/xvfb.log")"
    export DISPLAY=":$(head -n1 "$xsession_dir/display")"
    start_window_manager
}

# Starts the X.Org server with its dummy video driver, which needs no
# hardware and offers RandR outputs that can be switched on, moved and off
# (DUMMY0, DUMMY1, ...), then the window manager. The screen starts as
# one 1920x1080 monitor, DUMMY0. Skips where the server or the driver is
# not installed (skip_missing).
start_dummy_xsession() {
    command -v Xorg >/dev/null || skip_missing Xorg "no X server with several monitors can be started"
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
        skip_missing "Xorg's dummy driver" "no X server with several monitors can be started"
    require_tools xdotool xprop xwininfo xrandr
    cat >"$xsession_dir/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3840 1080
    EndSubSection
EndSection
CONF
    Xorg -displayfd 3 -config "$xsession_dir/xorg.conf" -noreset -nolisten tcp -logfile "$xsession_dir/xorg.log" \
        3>"$xsession_dir/display" >"$xsession_dir/xorg.out" 2>&1 &
    xsession_pids+=($!)
    wait_until 10 test -s "$xsession_dir/display" || fail "Xorg did not start: $(tail -n 20 "$xsession_dir/xorg.out")"
    export DISPLAY=":$(head -n1 "$xsession_dir/display")"
    xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0
    start_window_manager
}

# Starts RONDELAY_TEST_WM's window manager (IceWM where it is installed,
# else Openbox) on DISPLAY. Sets XSESSION_WM.
start_window_manager() {
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
    export LC_ALL=C.UTF-8

    local wm=${RONDELAY_TEST_WM:-}
    if [ -z "$wm" ]; then
        command -v icewm >/dev/null && wm=icewm || wm=openbox
    fi
    if [ "$wm" = kwin ]; then
        # KDE's window manager, for measurements; not installed by
        # scripts/deps.sh and used by no test. It needs a session bus, and
        # runs without compositing, which Xvfb cannot do.
        command -v kwin_x11 >/dev/null || fail "kwin_x11 is not installed (Debian: kwin-x11)"
        XSESSION_WM=kwin
        dbus-daemon --session --nofork --print-address=3 3>"$xsession_dir/bus" >/dev/null 2>&1 &
        xsession_pids+=($!)
        wait_until 10 test -s "$xsession_dir/bus" || fail "no session bus for kwin"
        DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$xsession_dir/bus")
        export DBUS_SESSION_BUS_ADDRESS
        HOME="$xsession_dir" XDG_RUNTIME_DIR="$xsession_dir" KWIN_COMPOSE=N kwin_x11 >"$xsession_dir/wm.log" 2>&1 &
        xsession_pids+=($!)
        wait_until 10 wm_running || fail "kwin did not start: $(cat "$xsession_dir/wm.log")"
        note "display $DISPLAY, window manager $XSESSION_WM"
        return
    fi
    command -v "$wm" >/dev/null || fail "no window manager: install icewm (or openbox)"
    if [ "$wm" = icewm ]; then
        XSESSION_WM=icewm
        mkdir -p "$xsession_dir/icewm"
        printf 'ShowTaskBar=0\n' >"$xsession_dir/icewm/preferences"
        # A title bar taller than the theme's own, as some desktops have.
        [ -z "${RONDELAY_TEST_TITLE_HEIGHT:-}" ] ||
            printf 'TitleBarHeight=%s\n' "$RONDELAY_TEST_TITLE_HEIGHT" >"$xsession_dir/icewm/prefoverride"
        ICEWM_PRIVCFG="$xsession_dir/icewm" icewm >"$xsession_dir/wm.log" 2>&1 &
    else
        XSESSION_WM=openbox
        openbox >"$xsession_dir/wm.log" 2>&1 &
    fi
    xsession_pids+=($!)
    wait_until 10 wm_running || fail "$XSESSION_WM did not start: $(cat "$xsession_dir/wm.log")"
    note "display $DISPLAY, window manager $XSESSION_WM"
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts a program in the session; sets APP_PID.
start_program() {
    "$@" >"$xsession_dir/program.log" 2>&1 &
    APP_PID=$!
    xsession_pids+=("$APP_PID")
}

# Prints the status the program ended with. Called as $(program_status) it
# runs in a subshell, which cannot wait for the program: call it once the
# program has gone (kill -0 fails), when this shell has noted its status.
program_status() {
    local status=0
    wait "$APP_PID" || status=$?
    echo "$status"
}

program_running() {
    kill -0 "$APP_PID" 2>/dev/null
}

# Prints the id of the visible window whose title matches `pattern`, waiting
# for it up to 10 seconds.
find_window() {
    local pattern=$1 id=
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
        if [ -n "$id" ] && window_viewable "$id"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

window_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Prints "x y width height" of a window's client area on the screen.
client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF}
        /^ *Height:/ {h = $NF}
        END {print x, y, w, h}'
}

# Clicks at (x, y) in a window's client area, in its pixels.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Clicks the centre of a control given by its layout row in twips.
click_twips() {
    local window=$1 left=$2 top=$3 width=$4 height=$5
    click_at "$window" $(((left + width / 2) / 15)) $(((top + height / 2) / 15))
}

# Takes a screenshot of the whole screen into `file`.
screenshot() {
    import -window root "$1"
}

# Prints the grey level (0..255) of pixel (x, y) of an image.
pixel_grey() {
    convert "$1" -crop "1x1+$2+$3" +repage -colorspace Gray -format '%[fx:int(255*p{0,0})]' info:
}

# Waits until the screen has stopped changing (two equal screenshots), so
# that what is read from it is what the program painted after its handler.
wait_for_paint() {
    local previous= current
    local deadline=$((SECONDS + 5))
    while ((SECONDS < deadline)); do
        screenshot "$xsession_dir/settle.png"
        current=$(md5sum <"$xsession_dir/settle.png")
        [ "$current" = "$previous" ] && return 0
        previous=$current
        sleep 0.15
    done
    return 1
}

# Prints "x y width height" of the screen's work area: the window manager's
# _NET_WORKAREA, or the whole screen when it sets none.
work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' | tr -d ',')
    if [ -n "$area" ]; then
        awk '{print $1, $2, $3, $4}' <<<"$area"
    else
        xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print 0, 0, w, h}'
    fi
}

# Whether the window `id` holds the keyboard focus, so that keys typed now
# reach it.
window_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
