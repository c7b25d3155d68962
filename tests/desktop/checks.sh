# Checks of a top-level window that every program's window must pass on a
# real desktop: caption, client size, title bar without buttons, fixed
# size, centred. Sourced after xsession.sh.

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

    # Centred on the work area. The program places the window before the
    # window manager adds its frame, so allow the frame's own size.
    local left right top bottom
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')
    local wx wy ww wh
    read -r wx wy ww wh <<<"$(work_area)"
    local dx=$((2 * x + w - left + right - 2 * wx - ww))
    local dy=$((2 * y + h - top + bottom - 2 * wy - wh))
    ((${dx#-} <= 2 * (left + right) + 2 && ${dy#-} <= 2 * (top + bottom) + 2)) ||
        fail "not centred: client at $x,$y in the work area $wx,$wy ${ww}x$wh"
    note "window \"$caption\" ${w}x$h at $x,$y: hints ask for the caption only, fixed size, centred"
}
