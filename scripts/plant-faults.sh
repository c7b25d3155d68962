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
    "lists without the space between values|die-core/listtail.h|m_end[0] = text[0];|m_end[0] = text[1];"
    "batch list takes each value twice|full-program/form2.cpp|step([&] { values.append(v); });|step([&] { values.append(v); values.append(v); });"
    "batch's room counted past the list's capacity|full-program/form2.cpp|die::ListTail(txtOP->capacity() - txtOP->length(), count)|die::ListTail(txtOP->capacity() - txtOP->length() + 2, count)"
    "a value past the list's room joins it|die-core/listtail.cpp|if (text.size() > m_room - length)|if (text.size() > m_room - length + 1)"
    "a click's storage reaches past the list's room|die-core/listtail.cpp|values >= m_room / 2 ? m_room :|values >= m_room / 2 ? m_room + 1 :"
    "a roll without the memory for its values rings no bell|full-program/form1.cpp|step([] { QApplication::beep(); });|step([] {});"
    "input reaches a handler after the program ended|die-widgets/program.cpp|if (endCalls > 0 && event->isInputEvent())|if (false && event->isInputEvent())"
    "MS Sans Serif drawn in DejaVu Sans, not Liberation Sans|die-widgets/fonts.cpp|{QStringLiteral(\"Liberation Sans\"), QStringLiteral(\"DejaVu Sans\")}|{QStringLiteral(\"DejaVu Sans\")}"
    "the die library links the widgets|die-core/CMakeLists.txt|PUBLIC failure Qt6::Core Qt6::Gui)|PUBLIC failure Qt6::Core Qt6::Gui Qt6::Widgets)"
    "face rounded to nearest|die-core/facedraw.h|return FaceValue(6.0 * double(u) + 1.0);|return FaceValue(6.0 * double(u) + 1.5);"
    "undo leaves the last edit marked as typing|textbox/core/edithistory.cpp|m_lastWasTyping = false; // typing after an undo or a redo is a step of its own|"
    "the fixed windows follow the desktop's colours|die-widgets/fixedwindow.cpp|setPalette(lightScheme());|"
    "the boxes' selection takes the desktop's colour|die-widgets/lightscheme.cpp|{QPalette::Highlight, 0xff308cc6, 0xff919191},|"
    "the lists' scroll bars drawn in the window's white|die-widgets/fixedwindow.cpp|box->verticalScrollBar()->setPalette(standardLightPalette());|"
    "a result told both as the focus arrives and by the notification|die-widgets/spokenresult.cpp|if (!m_focusJustArrived)|if (true)"
    "the shortcuts told again after every roll|die-widgets/spokenresult.cpp|setAccessibleDescription(tabbed ? m_shortcuts : QString());|setAccessibleDescription(m_shortcuts);"
    "a result heard as a push button|die-widgets/spokenresult.cpp|accessibility::WithRole<QAccessible::Indicator>|accessibility::WithRole<QAccessible::Button>"
    "a refused edit told by the beep alone|textbox/textbox.cpp|    sayRefused(this, why);|"
    "the count box left out of the option's name|full-program/form1.cpp|    Option1[1]->setAccessibleName(tr(\"Roll for N times\"));|"
    "a context menu opens with no entry current|textbox/textboxmouse.cpp|            menu->setActiveAction(action);|"
    "a first window opens on the primary screen, not under the pointer|die-widgets/placement.cpp|    if (pointer) {|    if (false) {"
    "a resizable window keeps a size larger than its screen|die-widgets/placement.cpp|window->resize(window->size().boundedTo(available.size().shrunkBy(frame)));|window->resize(window->size());"
    "the direction cache loses its line's end after an edit|textbox/core/caretmotion.cpp|    d.end += delta;|"
    "the faces' p-value from 4 degrees of freedom|full-program/fairness/fairnessstats.cpp|log10ChiSquareSurvival(m_chiSquare, 5)|log10ChiSquareSurvival(m_chiSquare, 4)"
    "the share chart's legend below it, cut short at larger fonts|full-program/fairness/convergencechart.cpp|chart->legend()->setAlignment(Qt::AlignRight);|chart->legend()->setAlignment(Qt::AlignBottom);"
    "the share axis keeps a label every 0.1 however short the chart|full-program/fairness/convergencechart.cpp|m_shareAxis->setTickInterval(interval);|m_shareAxis->setTickInterval(0.1);"
    "the roll axis keeps a label at every power of ten however narrow the chart|full-program/fairness/convergencechart.cpp|const double base = std::pow(10.0, step);|const double base = 10;"
    "a chart's title on one line, cut short in a narrow chart|full-program/fairness/focuschartview.cpp|chart->setTitle(lines.join(QLatin1String(\"<br>\")));|chart->setTitle(m_title.toHtmlEscaped());"
    "a chart view asks for the size it was last given|full-program/fairness/focuschartview.h|{ return minimumSize(); }|{ return QChartView::sizeHint(); }"
    "the face table's evenly stretched columns as narrow as their own texts|full-program/fairness/resultwidgets.cpp|sectionResizeMode(0) == QHeaderView::Stretch|sectionResizeMode(0) == QHeaderView::Fixed"
    "a table's first cell made current before the table's own focus is told|full-program/fairness/resultwidgets.cpp|setCurrentIndex({}); // no current cell|// no current cell"
    "a full-screen or maximised state the window manager applies is kept|die-widgets/fixedwindow.cpp|setWindowState(windowState() & ~resizing);|(void)resizing;"
    "a frame larger than its monitor is centred off its top-left edges|die-widgets/placement.h|return std::max(low, std::min(wanted, low + room - size));|return std::min(wanted, low + room - size);"
    "the first show does not wait for the window manager's answer|die-widgets/windowhints.cpp|        m_step = Step::Answer;|        showNow();"
    "a window does not go along with its monitor when that moves|die-widgets/placement.cpp|frame.translated(now.geometry.topLeft() - before[was].geometry.topLeft())|frame"
    "Enter and Esc go unseen in controls added inside a container|die-widgets/fixedwindow.cpp|        watchKeysOf(static_cast<QChildEvent *>(event)->child());|"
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
