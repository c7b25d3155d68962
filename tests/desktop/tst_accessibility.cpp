// What a screen reader learns from the windows, read through QAccessible
// on the offscreen platform: every control has a name and the right role,
// the pip board is a picture named after what it shows and announces each
// roll, the value label reads as the value, the focus sink carries each
// result to the screen reader, the option buttons are radio buttons whose
// actions click them, the frames are groupings, the list boxes give their
// text through the text interface a row at a time, and the buttons' key
// shortcuts press them and are exposed as their key bindings.

#include "fonts.h"
#include "program.h"
#include "programwindows.h"
#include "textbox.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Object names of the controls whose NameChanged events arrived.
QStringList nameChanges;
// The notices shown, in order.
QStringList noticesShown;

void recordUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && event->object())
        nameChanges << event->object()->objectName();
    if (event->type() == QAccessible::ObjectShow && event->object()
        && event->object()->objectName() == QLatin1String("resultNotice"))
        noticesShown << QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
}

// Counts the times a widget is shown.
struct ShowCount : QObject {
    explicit ShowCount(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Show;
        return false;
    }
    int count = 0;
};

// A captionless frame is a plain box around controls, not a control.
bool widgetIsFrame(QObject *object)
{
    return object && object->metaObject() == &QFrame::staticMetaObject;
}

QAccessibleInterface *accessible(QWidget *window, const char *name)
{
    QObject *control = window->findChild<QObject *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return QAccessible::queryAccessibleInterface(control);
}

template <class Control = QWidget>
Control *find(QWidget *window, const char *name)
{
    auto *control = window->findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

// The windows in the order programwindows::all() gives them.
enum Window { RondelayMain, AdvMain, AdvSimulation };

// Roll for `count` times in the main window, chosen as a user would.
void chooseRollFor(QWidget *window, const QString &count)
{
    QTest::mouseClick(find(window, "Option1(1)"), Qt::LeftButton, {}, QPoint(8, 12));
    auto *box = find<QLineEdit>(window, "txtINP");
    box->setText(count);
}

// Rondelay Adv's main window rolls once with Roll Once selected; Rondelay's
// always does.
void chooseRollOnce(QWidget *window)
{
    if (auto *rollOnce = window->findChild<QWidget *>(QStringLiteral("Option1(0)")))
        QTest::mouseClick(rollOnce, Qt::LeftButton, {}, QPoint(8, 12));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlIsNamed_data() { windows(); }
    void everyControlIsNamed();
    void boardSaysWhatItShows_data() { mainWindows(); }
    void boardSaysWhatItShows();
    void listReadsThroughTheTextInterface();
    void valueLabelReadsAsTheValue_data() { mainWindows(); }
    void valueLabelReadsAsTheValue();
    void focusSinkSpeaksEveryResult_data();
    void focusSinkSpeaksEveryResult();
    void framesAreGroupings_data() { mainWindows(); }
    void framesAreGroupings();
    void shortcutsPressTheButtons_data();
    void shortcutsPressTheButtons();
    void optionButtonsAreRadioButtons();
    void optionActionsTakeTheClickPath_data();
    void optionActionsTakeTheClickPath();
    void textLinesAreTheRowsShown_data();
    void textLinesAreTheRowsShown();

private:
    static void windows();
    static void mainWindows();
};

void TestAccessibility::initTestCase()
{
    die::installFontSubstitutions();
    QAccessible::installUpdateHandler(recordUpdate);
    // Only a platform with an active accessibility bridge (AT-SPI running)
    // sends announcements; offscreen has none.
    QAccessible::setActive(true);
}

void TestAccessibility::windows()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::all();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i;
}

void TestAccessibility::mainWindows()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::mainWindows();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i;
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(int, index);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name).trimmed(), window->windowTitle().trimmed());

    // Walk the whole tree: what a screen reader can reach.
    QList<QAccessibleInterface *> pending{root};
    int controls = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
        // What is hidden is not presented (the result notice until a roll).
        if (node == root || node->state().invisible)
            continue;
        const QString name = node->object() ? node->object()->objectName() : QString();
        const QAccessible::Role role = node->role();
        if (name == QLatin1String("Image1")) {
            QCOMPARE(role, QAccessible::Graphic);
            QCOMPARE(node->text(QAccessible::Name), QString()); // blank before the first roll
            continue;
        }
        // Frames and the scroll bars of the text boxes are containers, and
        // Label1 of the main windows reads as the value it shows, so it is
        // empty until a roll (valueLabelReadsAsTheValue).
        if (widgetIsFrame(node->object()) || role == QAccessible::Grouping || role == QAccessible::ScrollBar || role == QAccessible::Client
            || node->object() == nullptr || name.isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(node->object()); label && label->text().isEmpty()) {
            QCOMPARE(node->text(QAccessible::Name), QString());
            continue;
        }
        ++controls;
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name").arg(name)));
        auto *widget = qobject_cast<QWidget *>(node->object());
        if (qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(role, QAccessible::Button);
            // The focus sink is named after the last result, the others
            // after their captions.
            if (name != QLatin1String("cmdTab"))
                QCOMPARE(node->text(QAccessible::Name), static_cast<QPushButton *>(widget)->text());
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<textbox::TextBox *>(widget)) {
            QCOMPARE(role, QAccessible::EditableText);
            QVERIFY2(node->textInterface(), qPrintable(name));
        }
    }
    QVERIFY2(controls >= 5, "the tree holds hardly any controls");
}

void TestAccessibility::boardSaysWhatItShows()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *board = accessible(window.get(), "Image1");
    QCOMPARE(board->text(QAccessible::Name), QString());

    // Rondelay Adv's main window rolls once with Roll Once selected.
    if (auto *rollOnce = window->findChild<QWidget *>(QStringLiteral("Option1(0)")))
        QTest::mouseClick(rollOnce, Qt::LeftButton, {}, QPoint(8, 12));
    nameChanges.clear();
    window->findChild<QPushButton *>(QStringLiteral("cmdRoll"))->click();
    const QString shown = board->text(QAccessible::Name);
    const QRegularExpression sentence(QStringLiteral("^front ([1-6]), top ([1-6]), right ([1-6])$"));
    const auto match = sentence.match(shown);
    QVERIFY2(match.hasMatch(), qPrintable(shown));
    // The front face is the value rolled, as Label1 says.
    QAccessibleInterface *label = accessible(window.get(), "Label1");
    QVERIFY(!label->text(QAccessible::Name).isEmpty());
    QCOMPARE(qobject_cast<QLabel *>(label->object())->text(), QStringLiteral(" ") + match.captured(1));

    // Qt's offscreen platform has no bridge: the same suite on the AT-SPI bus
    // (accessibility_atspi) hears the announcement.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge is active on this desktop, so no announcement to check");
    QTRY_VERIFY2(nameChanges.contains(QStringLiteral("Image1")), "the roll was not announced");
}

void TestAccessibility::listReadsThroughTheTextInterface()
{
    auto window = std::make_unique<rondelayadv::Form1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("Option1(0)")), Qt::LeftButton, {}, QPoint(8, 12));
    auto *roll = window->findChild<QPushButton *>(QStringLiteral("cmdRoll"));
    roll->click();
    roll->click();
    roll->click();

    QAccessibleTextInterface *text = accessible(window.get(), "txtOP")->textInterface();
    QVERIFY(text);
    const QString list = text->text(0, text->characterCount());
    QVERIFY2(QRegularExpression(QStringLiteral("^( [1-6]){3}$")).match(list).hasMatch(), qPrintable(list));
    // The last value of the list is the one on the board.
    const QString board = accessible(window.get(), "Image1")->text(QAccessible::Name);
    QVERIFY2(board.startsWith(QStringLiteral("front ") + list.back()), qPrintable(board + " / " + list));
}

void TestAccessibility::valueLabelReadsAsTheValue()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *label = accessible(window.get(), "Label1");
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), QString());
    chooseRollOnce(window.get());
    nameChanges.clear();
    find<QPushButton>(window.get(), "cmdRoll")->click();
    const QString shown = find<QLabel>(window.get(), "Label1")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^ [1-6]$")).match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(label->text(QAccessible::Name), shown);
    if (QAccessible::isActive())
        QVERIFY2(nameChanges.contains(QStringLiteral("Label1")), "the new value was not announced");
}

// What a screen reader is told after each click, once: the focus sink,
// which holds the focus then, is named after the result. Where the click
// moved the focus to the sink, the screen reader speaks the sink as it
// takes the focus; where the sink had it already, a notification inside it
// shows with the result, which a screen reader speaks whatever has the
// focus. The same result twice is told twice.
void TestAccessibility::focusSinkSpeaksEveryResult_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("count");    // what the count box holds, where there is one
    QTest::addColumn<QString>("pattern");  // what the sink says
    QTest::addColumn<QString>("button");   // the button clicked, Roll unless named
    QTest::newRow("rondelay, one roll") << int(RondelayMain) << QString() << QStringLiteral("^Rolled ([1-6])$") << QString();
    QTest::newRow("main window, once") << int(AdvMain) << QString() << QStringLiteral("^Rolled ([1-6])$") << QString();
    QTest::newRow("main window, 5 times") << int(AdvMain) << QStringLiteral("5")
                                          << QStringLiteral("^Rolled 5 times, the last ([1-6])$") << QString();
    QTest::newRow("main window, 0 times") << int(AdvMain) << QStringLiteral("0") << QStringLiteral("^Rolled nothing$") << QString();
    QTest::newRow("main window, Clear List") << int(AdvMain) << QStringLiteral("3") << QStringLiteral("^List cleared$")
                                             << QStringLiteral("Command2");
    QTest::newRow("simulation window, 7 rolls")
        << int(AdvSimulation) << QStringLiteral("7")
        << QStringLiteral("^7 rolls: ones (\\d+), twos (\\d+), threes (\\d+), fours (\\d+), fives (\\d+), sixes (\\d+)$") << QString();
    QTest::newRow("simulation window, 1 roll")
        << int(AdvSimulation) << QStringLiteral("1")
        << QStringLiteral("^1 roll: ones (\\d+), twos (\\d+), threes (\\d+), fours (\\d+), fives (\\d+), sixes (\\d+)$") << QString();
    QTest::newRow("simulation window, 0 rolls")
        << int(AdvSimulation) << QStringLiteral("0")
        << QStringLiteral("^0 rolls: ones 0, twos 0, threes 0, fours 0, fives 0, sixes 0$") << QString();
    QTest::newRow("simulation window, Clear List") << int(AdvSimulation) << QStringLiteral("3")
                                                   << QStringLiteral("^List and report cleared$")
                                                   << QStringLiteral("Command2");
}

void TestAccessibility::focusSinkSpeaksEveryResult()
{
    QFETCH(int, index);
    QFETCH(QString, count);
    QFETCH(QString, pattern);
    QFETCH(QString, button);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (index == AdvMain && count.isEmpty())
        chooseRollOnce(window.get());
    else if (index == AdvMain)
        chooseRollFor(window.get(), count);
    else if (index == AdvSimulation)
        find<QLineEdit>(window.get(), "txtINP")->setText(count);
    auto *roll = find<QPushButton>(window.get(), button.isEmpty() ? "cmdRoll" : qPrintable(button));
    auto *sink = find<QPushButton>(window.get(), "cmdTab");
    // Clear List in the main window leaves the focus where it was.
    if (button == QLatin1String("Command2") && index == AdvMain)
        sink->setFocus();
    QAccessibleInterface *sinkNode = QAccessible::queryAccessibleInterface(sink);
    auto *notice = sink->findChild<QWidget *>(QStringLiteral("resultNotice"));
    QVERIFY(notice);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    ShowCount noticeShows(notice);
    const QRegularExpression said(pattern);
    for (int click = 1; click <= 2; ++click) {
        QCoreApplication::processEvents(); // each click an event of its own
        noticesShown.clear();
        nameChanges.clear();
        noticeShows.count = 0;
        const bool focusMoves = QApplication::focusWidget() != sink;
        roll->click();
        QCOMPARE(QApplication::focusWidget(), sink);
        const QString spoken = sinkNode->text(QAccessible::Name);
        const auto match = said.match(spoken);
        QVERIFY2(match.hasMatch(), qPrintable(spoken));
        // Told once: by the focus arriving, or else by the notification.
        QCOMPARE(noticeShows.count, focusMoves ? 0 : 1);
        if (!focusMoves)
            QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), spoken);
        if (QAccessible::isActive()) {
            QVERIFY2(nameChanges.contains(QStringLiteral("cmdTab")), "the sink's new name was not announced");
            QCOMPARE(noticesShown, focusMoves ? QStringList() : QStringList{spoken});
        }
        // The sink keeps its caption.
        QCOMPARE(sink->text(), QStringLiteral("Command1"));
        if (auto *label = window->findChild<QLabel *>(QStringLiteral("Label1")); label && index != AdvSimulation
            && match.lastCapturedIndex() == 1)
            QCOMPARE(QStringLiteral(" ") + match.captured(1), label->text());
        if (match.lastCapturedIndex() == 6) {
            int sum = 0;
            for (int face = 1; face <= 6; ++face)
                sum += match.captured(face).toInt();
            QCOMPARE(sum, count.toInt());
        }
    }
}

void TestAccessibility::framesAreGroupings()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto frames = window->findChildren<QFrame *>(QStringLiteral("Frame1"));
    QCOMPARE(frames.size(), 1);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(frames.front());
    QCOMPARE(frame->role(), QAccessible::Grouping);
    QVERIFY(frame->childCount() > 0);
}

// The key shortcuts of the buttons that Tab never reaches: each presses its
// button as a click does, and a screen reader finds it as the button's key
// binding.
void TestAccessibility::shortcutsPressTheButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::newRow("rondelay Roll") << int(RondelayMain) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("rondelay Exit") << int(RondelayMain) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
    QTest::newRow("main Roll") << int(AdvMain) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("main Clear List") << int(AdvMain) << QStringLiteral("Command2") << QStringLiteral("Ctrl+L");
    QTest::newRow("main Exit") << int(AdvMain) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
    QTest::newRow("simulation Roll") << int(AdvSimulation) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("simulation Clear List") << int(AdvSimulation) << QStringLiteral("Command2") << QStringLiteral("Ctrl+L");
    QTest::newRow("simulation Exit") << int(AdvSimulation) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
}

void TestAccessibility::shortcutsPressTheButtons()
{
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, keys);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *target = find<QPushButton>(window.get(), qPrintable(button));

    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(target)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{keys});
    // The focus sink, where the keyboard is at start, tells the shortcut.
    const QString told = find(window.get(), "cmdTab")->accessibleDescription();
    QVERIFY2(told.contains(keys + QLatin1Char(' ') + target->text().trimmed()), qPrintable(told));
    // No access key in the caption: the shortcut shows nowhere.
    QVERIFY(!target->text().contains(QLatin1Char('&')));

    int clicks = 0;
    connect(target, &QPushButton::clicked, target, [&] { ++clicks; });
    const int ends = die::endProgramCount();
    const QKeyCombination combination = QKeySequence::fromString(keys)[0];
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), combination.key(),
                    combination.keyboardModifiers());
    QCOMPARE(clicks, 1);
    QVERIFY(!target->isDown());
    const bool exits = button == QLatin1String("cmdEnd");
    QCOMPARE(die::endProgramCount(), ends + (exits ? 1 : 0));

    // The same from every control that takes the focus: none keeps the keys.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window.get()))
            continue;
        if (exits) { // Exit hid the window
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        control->setFocus();
        const int before = clicks;
        const int endsBefore = die::endProgramCount();
        QTest::keyClick(control, combination.key(), combination.keyboardModifiers());
        QVERIFY2(clicks == before + 1, qPrintable(control->objectName() + QStringLiteral(" kept the keys")));
        QCOMPARE(die::endProgramCount(), endsBefore + (exits ? 1 : 0));
    }
}

void TestAccessibility::optionButtonsAreRadioButtons()
{
    auto window = programwindows::all()[AdvMain].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (const char *name : {"Option1(0)", "Option1(1)"}) {
        QAccessibleInterface *option = accessible(window.get(), name);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QVERIFY(option->state().checkable);
        QVERIFY(!option->state().checked);
        QVERIFY(option->actionInterface());
        QVERIFY(!option->actionInterface()->actionNames().isEmpty());
    }
}

void TestAccessibility::optionActionsTakeTheClickPath_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
}

// Every action a screen reader can do on an option selects it as a click
// does: the other one is cleared, and a selected one stays selected.
void TestAccessibility::optionActionsTakeTheClickPath()
{
    QFETCH(QString, action);
    auto window = programwindows::all()[AdvMain].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleActionInterface *once = accessible(window.get(), "Option1(0)")->actionInterface();
    QAccessibleActionInterface *times = accessible(window.get(), "Option1(1)")->actionInterface();
    QVERIFY(once->actionNames().contains(action));
    QVERIFY(times->actionNames().contains(action));
    auto *onceButton = find<QAbstractButton>(window.get(), "Option1(0)");
    auto *timesButton = find<QAbstractButton>(window.get(), "Option1(1)");
    const auto selection = [&] { return std::pair(onceButton->isChecked(), timesButton->isChecked()); };

    once->doAction(action);
    QTRY_COMPARE(selection(), std::pair(true, false));
    times->doAction(action);
    QTRY_COMPARE(selection(), std::pair(false, true));
    times->doAction(action);
    QTest::qWait(150); // longer than an animated click
    QCOMPARE(selection(), std::pair(false, true));
    once->doAction(action);
    QTRY_COMPARE(selection(), std::pair(true, false));

    // And Roll rolls once, as the selection says.
    find<QPushButton>(window.get(), "cmdRoll")->click();
    QVERIFY2(QRegularExpression(QStringLiteral("^ [1-6]$")).match(find<textbox::TextBox>(window.get(), "txtOP")->text()).hasMatch(),
             qPrintable(find<textbox::TextBox>(window.get(), "txtOP")->text()));
}

void TestAccessibility::textLinesAreTheRowsShown_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QString list;
    for (int i = 0; i < 201; ++i)
        list += QStringLiteral(" %1").arg(i % 6 + 1);
    QTest::newRow("main list, 402 characters") << int(AdvMain) << QStringLiteral("txtOP") << list;
    QString report;
    for (int face = 1; face <= 6; ++face)
        report += QStringLiteral("\r\n %1 -  %2").arg(face).arg(face * 11);
    QTest::newRow("simulation report") << int(AdvSimulation) << QStringLiteral("Text1") << report;
    QTest::newRow("simulation list") << int(AdvSimulation) << QStringLiteral("txtOP") << list + list;
}

// A line of the text interface is a row as the box wraps and shows it, so
// a screen reader reads the list row by row rather than all at once.
void TestAccessibility::textLinesAreTheRowsShown()
{
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QString, text);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *textBox = find<textbox::TextBox>(window.get(), qPrintable(box));
    textBox->setText(text);
    QVERIFY2(textBox->visualLineCount() > 3, "the text fills too few rows to tell rows from the whole");
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(textBox)->textInterface();
    QVERIFY(iface);

    for (qsizetype row = 0; row < textBox->visualLineCount(); ++row) {
        const textbox::VisualLine line = textBox->visualLine(row);
        const QString shown = text.mid(line.start, line.next - line.start);
        // Each offset of the row, its first and its last included.
        for (qsizetype offset : {line.start, (line.start + line.next) / 2, qMax(line.start, line.next - 1)}) {
            int start = -1, end = -1;
            const QString got = iface->textAtOffset(int(offset), QAccessible::LineBoundary, &start, &end);
            QCOMPARE(got, shown);
            QCOMPARE(start, int(line.start));
            QCOMPARE(end, int(line.next));
        }
        int start = -1, end = -1;
        if (row + 1 < textBox->visualLineCount()) {
            const textbox::VisualLine next = textBox->visualLine(row + 1);
            QCOMPARE(iface->textAfterOffset(int(line.start), QAccessible::LineBoundary, &start, &end),
                     text.mid(next.start, next.next - next.start));
            QCOMPARE(start, int(next.start));
        }
        if (row > 0) {
            const textbox::VisualLine previous = textBox->visualLine(row - 1);
            QCOMPARE(iface->textBeforeOffset(int(line.start), QAccessible::LineBoundary, &start, &end),
                     text.mid(previous.start, previous.next - previous.start));
            QCOMPARE(start, int(previous.start));
        }
    }
    // The end of the text belongs to the last row.
    int start = -1, end = -1;
    const textbox::VisualLine last = textBox->visualLine(textBox->visualLineCount() - 1);
    QCOMPARE(iface->textAtOffset(int(text.size()), QAccessible::LineBoundary, &start, &end),
             text.mid(last.start));
    // Words are still words.
    const QString word = iface->textAtOffset(3, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(word, text.mid(start, end - start));
    QVERIFY2(word.size() < 4, qPrintable(word));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
