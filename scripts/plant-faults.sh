#!/usr/bin/env bash
# Plants known faults in a copy of the tree, one at a time, builds each and
# runs the fast suite against it (everything but the dieharder battery and
# the desktop tests), then reports every fault that the suite let through.
# Not part of CI: run it by hand after changing the tests or the code they
# guard.
#   scripts/plant-faults.sh [work folder]
# Exits 0 when every fault turns a test red, 1 when one does not, 2 when the
# unchanged copy already fails or a fault could not be planted.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/rondelay-faults.XXXXXX")}
jobs=${JOBS:-6}
tree=$work/tree
build=$work/build
log=$work/log
mkdir -p "$tree" "$log"

# The tracked and new files as they stand, uncommitted edits included. They
# take the time of the copy (-m), not their own: a work folder kept from an
# earlier run holds objects built with its last fault after the file's own
# time, which ninja would otherwise take as up to date.
git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xmf - -C "$tree"

# Each fault: a name, then the file, the text it replaces and the text it puts
# in its place, literally, separated by "|". The text must occur in the file.
faults=(
    "main window: no reseed before a roll|full-program/form1.cpp|step([&] { die::ReseedFromClock(); });|"
    "single-roll window: no reseed before a roll|single-roll-program/form1.cpp|die::ReseedFromClock();|"
    "simulation window: no reseed before a batch|full-program/form2.cpp|step([&] { die::ReseedFromClock(); });|"
    "simulation window: a reseed before every draw|full-program/form2.cpp|step([&] { v = die::DrawFace(); });|step([&] { die::ReseedFromClock(); v = die::DrawFace(); });"
    "spot 6 three pixels up|die-core/pipmodel.cpp|{Face::Front, 1710, 3600}|{Face::Front, 1710, 3555}"
    "spot 10 three pixels down|die-core/pipmodel.cpp|{Face::Top, 1665, 1215}|{Face::Top, 1665, 1260}"
    "discs painted one pixel low|die-widgets/pipboard.h|PipModel::discRect(spot, m_pictureTwips)|PipModel::discRect(spot, m_pictureTwips - QPoint(0, 15))"
    "top-left receding edge one pixel right|die-core/cubepicture.cpp|return 76.5 - y;|return 77.5 - y;"
    "report lines end in LF alone|full-program/form2.cpp|QStringLiteral(\"\\r\\n\")|QStringLiteral(\"\\n\")"
    "halves rounded away from zero|die-core/numbertext.cpp|std::nearbyint(x)|std::round(x)"
    "main list without the space between values|full-program/form1.cpp|roll.tailEnd[0] = text[0];|roll.tailEnd[0] = text[1];"
    "batch list without the space between values|full-program/form2.cpp|values += die::NumberToText(v);|values += die::NumberToText(v).trimmed();"
    "the die library links the widgets|die-core/CMakeLists.txt|PUBLIC failure Qt6::Core Qt6::Gui)|PUBLIC failure Qt6::Core Qt6::Gui Qt6::Widgets)"
    "face rounded to nearest|die-core/facedraw.h|return FaceValue(6.0 * double(u) + 1.0);|return FaceValue(6.0 * double(u) + 1.5);"
    "undo leaves the last edit marked as typing|textbox/core/edithistory.cpp|m_lastWasTyping = false; // typing after an undo or a redo is a step of its own|"
    "the fixed windows follow the desktop's colours|die-widgets/fixedwindow.cpp|setPalette(lightScheme());|"
    "a result told both as the focus arrives and by the notification|die-widgets/spokenresult.cpp|if (notice->focusJustArrived())|if (false)"
    "a first window opens on the primary screen, not under the pointer|die-widgets/placement.cpp|QGuiApplication::screenAt(QCursor::pos())|QGuiApplication::primaryScreen()"
    "a resizable window keeps a size larger than its screen|die-widgets/placement.cpp|window->resize(window->size().boundedTo(available.size().shrunkBy(frame)));|window->resize(window->size());"
    "the direction cache loses its line's end after an edit|textbox/core/caretmotion.cpp|    d.end += delta;|"
    "the direction scan reads a pair's low half twice, as the view's own scan did|textbox/core/textdirection.cpp|c = QChar::surrogateToUcs4(text[i], text[i + 1]);|c = QChar::surrogateToUcs4(text[i + 1], text[i + 1]);"
    "select all and Delete of a long list is not kept for undo|textbox/textbox.cpp|return pos == 0 && removed == m_text.size() && EditHistory::holds(qMin(removed, inserted));|return false;"
    "an edit the history cannot keep is made without asking|textbox/textbox.cpp|if (recorded && !kept && !agreed && !agreesToLoseHistory())|if (false)"
)

# Replaces the literal text $2 with $3 in file $1; fails if $2 is not there.
plant() {
    OLD=$2 NEW=$3 perl -0pi -e '$count += s/\Q$ENV{OLD}\E/$ENV{NEW}/; END { exit($count ? 0 : 3) }' "$1"
}

fast_suite() {
    ctest --test-dir "$build" -LE 'battery|desktop' -j"$jobs" --timeout 300 >"$1" 2>&1
}

cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRONDELAY_BUILD_BENCHMARKS=OFF \
    >"$log/configure.txt" 2>&1 || { echo "the copy does not configure: $log/configure.txt" >&2; exit 2; }
echo "building the unchanged copy in $build"
cmake --build "$build" -j"$jobs" >"$log/build.txt" 2>&1 || { echo "the copy does not build: $log/build.txt" >&2; exit 2; }
fast_suite "$log/unchanged.txt" || { echo "the fast suite fails on the unchanged copy: $log/unchanged.txt" >&2; exit 2; }

missed=()
unplanted=()
number=0
for fault in "${faults[@]}"; do
    IFS='|' read -r name file old new <<<"$fault"
    number=$((number + 1))
    if ! plant "$tree/$file" "$old" "$new"; then
        echo "[$number] $name: CANNOT PLANT (no '$old' in $file)"
        unplanted+=("$name")
        continue
    fi
    result="$log/fault-$number.txt"
    if ! cmake --build "$build" -j"$jobs" >"$result" 2>&1; then
        echo "[$number] $name: does not build (see $result)"
        unplanted+=("$name")
    elif fast_suite "$result"; then
        echo "[$number] $name: NOT CAUGHT"
        missed+=("$name")
    else
        caught=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$result" | tr '\n' ' ')
        echo "[$number] $name: caught by ${caught:-a failing test}"
    fi
    cp "$source/$file" "$tree/$file"
done

echo
echo "${#faults[@]} faults planted; ${#missed[@]} not caught, ${#unplanted[@]} not planted. Logs: $log"
((${#unplanted[@]} == 0)) || exit 2
((${#missed[@]} == 0)) || exit 1
