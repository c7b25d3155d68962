# Reads the pip board from a screenshot: which of the 21 spots show a black
# disc, and which face value that pattern belongs to. Sourced after
# xsession.sh.

# Disc centres in the cube picture's pixels, spots 0 to 20 (the pixel that
# holds each centre).
readonly pip_centres=(
    "28 104" "112 104" "28 152" "70 152" "112 152" "28 194" "112 197"
    "127 62" "37 62" "148 41" "109 38" "58 41" "169 20" "82 20"
    "202 128" "160 176" "202 86" "181 110" "160 137" "202 50" "157 92"
)

# The spots each face value shows, in ascending order.
readonly pip_patterns=(
    ""
    "3 7 8 12 13 14 20"
    "0 6 10 14 15 19 20"
    "0 3 6 7 13 17"
    "0 1 5 6 10 14 20"
    "0 1 3 5 6 7 8 12 13 17"
    "0 1 2 4 5 6 7 13 14 17 20"
)

# The board's top-left corner in its window's client area (270, 765 twips).
readonly board_left=18 board_top=51

# Prints the shown spots of the board in `image`, whose client area starts
# at (x, y) on the screen: spot numbers in ascending order. A shown spot is
# black at its centre and 8 pixels above and below it, and white 9 pixels
# above and below: a disc drawn off its place is printed as its number and
# "?", which matches no face.
shown_spots() {
    local image=$1 x=$2 y=$3 format= spot px py dy
    for spot in "${!pip_centres[@]}"; do
        read -r px py <<<"${pip_centres[spot]}"
        for dy in 0 -8 8 -9 9; do
            format+="%[fx:int(255*p{$((x + board_left + px)),$((y + board_top + py + dy))}.intensity)] "
        done
    done
    local -a greys
    read -r -a greys <<<"$(convert "$image" -format "$format" info:)"
    local shown=() i
    for spot in "${!pip_centres[@]}"; do
        i=$((5 * spot))
        ((greys[i] < 64)) || continue
        if ((greys[i + 1] < 64 && greys[i + 2] < 64 && greys[i + 3] > 192 && greys[i + 4] > 192)); then
            shown+=("$spot")
        else
            shown+=("$spot?")
        fi
    done
    echo "${shown[*]}"
}

# Prints the face value whose pattern `spots` are, or nothing.
face_of_spots() {
    local value
    for value in 1 2 3 4 5 6; do
        if [ "${pip_patterns[value]}" = "$1" ]; then
            echo "$value"
            return
        fi
    done
}
