# Checks of a top-level window that every program's window must pass on a
# real desktop: caption, client size, title bar without buttons, fixed
# size, frame centred, own icon. Sourced after xsession.sh.

# check_window ID CAPTION WIDTH HEIGHT
check_window() {
    local id=$1 caption=$2 width=$3 height=$4
    local x y w h
    read -r x y w h <<<"$(client_geometry "$id")"

    local title
    title=$(xprop -id "$id" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$title" = "$caption" ] || fail "title is \"$title\", expected \"$caption\""
    [ "$w $h" = "$width $height" ] || fail "client area is ${w}x$h, expected ${width}x$height"

    # _MOTIF_WM_HINTS: flags, functions, decorations. Both fields are given;
    # of the functions only move, of the decorations border and title.
    local flags functions decorations
    read -r flags functions decorations < <(xprop -id "$id" _MOTIF_WM_HINTS |
        sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p' | tr -d ',' | awk '{print $1, $2, $3}')
    [ -n "$flags" ] || fail "no _MOTIF_WM_HINTS on the window"
    (((flags & 3) == 3)) || fail "_MOTIF_WM_HINTS flags $flags do not give both functions and decorations"
    # all 1, resize 2, minimise 8, maximise 16, close 32
    (((functions & (1 | 2 | 8 | 16 | 32)) == 0)) || fail "_MOTIF_WM_HINTS functions $functions allow more than moving"
    # all 1, resize handles 4, window menu 16, minimise 32, maximise 64
    (((decorations & (1 | 4 | 16 | 32 | 64)) == 0)) || fail "_MOTIF_WM_HINTS decorations $decorations ask for buttons"
    (((decorations & 8) != 0)) || fail "_MOTIF_WM_HINTS decorations $decorations have no title"

    if [ "$XSESSION_WM" = icewm ]; then
        # What the window manager made of it.
        local actions
        actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
        if grep -Eq '_NET_WM_ACTION_(CLOSE|MINIMIZE|MAXIMIZE|RESIZE)' <<<"$actions"; then
            fail "the window manager still offers: $actions"
        fi
    fi

    # Not resizable: minimum and maximum size both equal the client size.
    local hints
    hints=$(xprop -id "$id" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $width by $height" <<<"$hints" || fail "minimum size: $hints"
    grep -q "program specified maximum size: $width by $height" <<<"$hints" || fail "maximum size: $hints"

    # The frame, title bar included, centred on the work area, or where it
    # is larger than the area, its top-left corner at the area's. The
    # program places the frame once the window manager has framed the
    # window, so this waits for that move.
    wait_until 3 frame_placed "$id" || fail "$(frame_placed "$id" 2>&1 >/dev/null; echo "$frame_report")"
    read -r x y w h <<<"$(client_geometry "$id")"

    # The program's own icon, in the sizes a task bar and a title bar show.
    local icons
    icons=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    grep -q 'Icon (32 x 32)' <<<"$icons" || fail "no 32x32 window icon (has: ${icons:-none})"
    grep -q 'Icon (48 x 48)' <<<"$icons" || fail "no 48x48 window icon (has: ${icons:-none})"
    note "window \"$caption\" ${w}x$h at $x,$y: hints ask for the caption only, fixed size; frame centred; own icon"
}

# Whether the frame of window `id` is where check_window expects it; sets
# frame_report to say where it is otherwise.
frame_report=
frame_placed() {
    frame_centred "$1" $(work_area)
}

# Whether the frame of window `id`, title bar included, is centred on the
# area x y width height, or where it is larger than the area, has its
# top-left corner at the area's, to a pixel; sets frame_report.
frame_centred() {
    local id=$1 ax=$2 ay=$3 aw=$4 ah=$5 x y w h left right top bottom
    read -r x y w h <<<"$(client_geometry "$id")"
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
    local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    local ex=$((ax + (aw > fw ? (aw - fw) / 2 : 0))) ey=$((ay + (ah > fh ? (ah - fh) / 2 : 0)))
    local dx=$((fx - ex)) dy=$((fy - ey))
    frame_report="frame at $fx,$fy (${fw}x$fh), expected at $ex,$ey in the area $ax,$ay ${aw}x$ah"
    ((${dx#-} <= 1 && ${dy#-} <= 1))
}
