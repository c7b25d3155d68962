// Rondelay Adv's main window as a user meets it: its layout, rolling once
// or a typed number of times, the running list, Clear List, the simulation
// window, and the keys.

#include "form1.h"
#include "form2.h"
#include "fonts.h"
#include "pipboard.h"
#include "onerror.h"
#include "program.h"
#include "textbox.h"
#include "reseedclock.h"
#include "windowtest.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

#include <sys/resource.h>
#include <unistd.h>

using rondelayadv::Form1;

using windowtest::control;
using windowtest::placeInWindow;
using windowtest::twips;

// The offscreen platform has no bell: the suite counts its rings by linking
// a QApplication::beep() of its own in place of Qt's.
namespace {
int bellRings = 0;
}
void QApplication::beep()
{
    ++bellRings;
}

namespace {

// While it lives, the process's address space is limited to what it maps
// now and `margin` bytes more, so that allocating more fails as it does
// without the memory.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 margin)
    {
        const qint64 mapped = mappedBytes();
        if (mapped == 0 || getrlimit(RLIMIT_AS, &m_saved) != 0)
            return;
        rlimit limited = m_saved;
        limited.rlim_cur = rlim_t(mapped + margin);
        m_set = setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~AddressSpaceLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_AS, &m_saved);
    }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    static qint64 mappedBytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(0).toLongLong() * qint64(getpagesize());
    }

    rlimit m_saved{};
    bool m_set = false;
};

} // namespace

class TestAdvMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first init, so the substitutions are in place when the first window is
    // made.
    void initTestCase() { die::installFontSubstitutions(); }
    void init();
    void cleanup();

    void windowSettings();
    void layout_data();
    void layout();
    void stacking_data();
    void stacking();
    void tabVisitsOnlyTheInputs();
    void firstShown();
    void rollWithNeitherOptionRollsNothing();
    void rollOnceIgnoresTheCount();
    void typedCounts_data();
    void typedCounts();
    void everyRollReseedsFirst_data();
    void everyRollReseedsFirst();
    void optionsClearEachOther();
    void listKeepsTypedText();
    void listStopsAtItsCapacity_data();
    void listStopsAtItsCapacity();
    void rollsOnAFullListStillShow();
#ifndef RONDELAY_SANITIZED
    // AddressSanitizer maps its shadow memory beyond any address-space
    // limit: a sanitized build cannot be held to one.
    void rollWithoutMemoryIsTold_data();
    void rollWithoutMemoryIsTold();
#endif
    void clearListEmptiesOnlyTheList();
    void simulationOpensOneWindow();
    void enterOpensSimulationWithoutRolling();
    void escEndsTheProgramFromAnyControl_data();
    void escEndsTheProgramFromAnyControl();
    void focusSinkDoesNothing_data();
    void focusSinkDoesNothing();
    void closeRequestEndsTheProgram();

private:
    // The type defaults to QWidget, which is enough for checks on focus and place.
    template <class T = QWidget>
    T *find(const char *name) { return control<T>(m_window.get(), name); }
    // Index 0 is the option that rolls once, index 1 the one that rolls the typed number of times.
    QRadioButton *option(int index) { return find<QRadioButton>(index == 0 ? "Option1(0)" : "Option1(1)"); }
    textbox::TextBox *list() { return find<textbox::TextBox>("txtOP"); }
    // Empty until the first roll, then a space and a digit, the same two characters that a roll
    // adds to the list.
    QString value() { return find<QLabel>("Label1")->text(); }
    void rollTimes(const QString &count);
    QList<rondelayadv::Form2 *> simulationWindows() const;

    std::unique_ptr<Form1> m_window;
};

// Waits for the window to be active, not just visible: many tests send keys to
// QApplication::focusWidget(), which is null while no window is active.
void TestAdvMainWindow::init()
{
    m_window = std::make_unique<Form1>();
    m_window->showCentred();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Destroying the main window must take the simulation window with it. One left behind would also
// be counted by the next test, since simulationWindows looks through the whole application.
void TestAdvMainWindow::cleanup()
{
    m_window.reset(); // and with it the simulation window
    QVERIFY(simulationWindows().isEmpty());
}

// topLevelWidgets lists hidden windows too, so a simulation window that was hidden still counts.
// simulationOpensOneWindow relies on this.
QList<rondelayadv::Form2 *> TestAdvMainWindow::simulationWindows() const
{
    QList<rondelayadv::Form2 *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form2 = qobject_cast<rondelayadv::Form2 *>(widget))
            windows << form2;
    }
    return windows;
}

// Chooses the option before pressing Roll, since a press with neither option chosen rolls nothing.
// setText replaces the whole count, whatever was there before.
void TestAdvMainWindow::rollTimes(const QString &count)
{
    QTest::mouseClick(option(1), Qt::LeftButton);
    find<QLineEdit>("txtINP")->setText(count);
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
}

void TestAdvMainWindow::windowSettings()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("     Pipcaster by Orvandel"));
    QCOMPARE(m_window->size(), QSize(506, 470));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(option(1)->text(), QStringLiteral("Roll for                times"));
    QCOMPARE(find<QPushButton>("cmdRoll")->text(), QStringLiteral("Roll "));
    QCOMPARE(find<QLineEdit>("txtINP")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // The typefaces drawn with: the stand-ins for the ones asked for.
    QCOMPARE(find<QLabel>("Label4")->font().pixelSize(), 18);
    QCOMPARE(QFontInfo(find<QLabel>("Label4")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(find<QLabel>("Label3")->font()).family(), QStringLiteral("Comic Neue"));
}

void TestAdvMainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Window positions; the frame's controls at theirs in the window.
    QTest::newRow("Label3") << "Label3" << twips(270, 45, 3705, 600);
    // Fifteen twips make a pixel: 270, 765, 3315, 3525 becomes a place at 18, 51 of 221 by 235
    // pixels.
    QTest::newRow("Image1") << "Image1" << twips(270, 765, 3315, 3525);
    QTest::newRow("Label4") << "Label4" << twips(4230, 135, 1995, 420);
    QTest::newRow("txtOP") << "txtOP" << twips(4275, 585, 3030, 3705);
    QTest::newRow("Frame1") << "Frame1" << twips(450, 4365, 6990, 2625);
    QTest::newRow("Label2") << "Label2" << twips(810, 4590, 1050, 420);
    QTest::newRow("Label1") << "Label1" << twips(1755, 4545, 1500, 420);
    QTest::newRow("Option1(0)") << "Option1(0)" << twips(3600, 4815, 1590, 375);
    QTest::newRow("cmdRoll") << "cmdRoll" << twips(1170, 5040, 1545, 510);
    QTest::newRow("Option1(1)") << "Option1(1)" << twips(3555, 5310, 3435, 465);
    QTest::newRow("txtINP") << "txtINP" << twips(4815, 5310, 1005, 420);
    QTest::newRow("Command2") << "Command2" << twips(1170, 5670, 1545, 510);
    QTest::newRow("Command3") << "Command3" << twips(1170, 6300, 1545, 510);
    QTest::newRow("cmdEnd") << "cmdEnd" << twips(4500, 6255, 1545, 510);
    // Its left edge is at 8100 / 15 = 540 pixels, past the window's width of 506, so this button
    // can hold the focus without being seen.
    QTest::newRow("cmdTab") << "cmdTab" << twips(8100, 5715, 825, 555);
}

void TestAdvMainWindow::layout()
{
    windowtest::verifyLayoutRow(m_window.get());
}

void TestAdvMainWindow::stacking_data()
{
    // The control a click at its centre reaches: those inside the frame's
    // rectangle that belong to the window lie above the frame, and Label1
    // lies above the end of Label2 that it covers.
    QTest::addColumn<QString>("name");
    // A null point stands for the control's centre.
    QTest::addColumn<QPoint>("at");
    for (const char *name : {"txtINP", "Command2", "Command3", "cmdEnd", "cmdRoll", "Option1(0)"})
        QTest::newRow(name) << name << QPoint();
    // The count box covers the middle of Option1(1)'s caption; its button
    // and its first words stay in view.
    QTest::newRow("Option1(1)") << "Option1(1)" << QPoint(3555 / 15 + 8, 5310 / 15 + 15);
    // The point 119, 316 lies in both labels: Label2 reaches from x = 54 to 123 and Label1 starts
    // at 117.
    QTest::newRow("Label1 over Label2") << "Label1" << QPoint(1755 / 15 + 2, 4590 / 15 + 10);
}

void TestAdvMainWindow::stacking()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QWidget *widget = find(qPrintable(name));
    const QPoint point = at.isNull() ? placeInWindow(widget).center() : at;
    QWidget *hit = m_window->childAt(point);
    // childAt gives the innermost widget, so the loop climbs until it meets the wanted control or
    // a direct child of the window or of the frame. Stopping there leaves the covering control in
    // hit when the wanted one is hidden beneath it, and the comparison below fails.
    while (hit && hit != widget && hit->parentWidget() != m_window.get() && hit->parentWidget() != find("Frame1"))
        hit = hit->parentWidget(); // a text box's viewport belongs to the box
    QCOMPARE(hit, widget);
}

// Starts from cmdTab, which has the focus when the window opens. Six presses make one full round
// and a step more, so txtOP comes first and last, which shows that the order closes on itself. No
// other button is a stop, and Tab in the list moves on instead of being typed.
void TestAdvMainWindow::tabVisitsOnlyTheInputs()
{
    const QStringList expected{"txtOP", "Option1(0)", "Option1(1)", "txtINP", "cmdTab", "txtOP"};
    QStringList visited;
    for (int press = 0; press < expected.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestAdvMainWindow::firstShown()
{
    QCOMPARE(find<die::PipBoard>("Image1")->model().shownCount(), 0);
    QCOMPARE(value(), QString());
    QCOMPARE(list()->text(), QString());
    QCOMPARE(find<QLineEdit>("txtINP")->text(), QStringLiteral("0"));
    QVERIFY(!option(0)->isChecked() && !option(1)->isChecked());
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));
    QVERIFY(simulationWindows().isEmpty());
}

void TestAdvMainWindow::rollWithNeitherOptionRollsNothing()
{
    // The focus starts on cmdTab, so it is moved away first; otherwise the last check would pass
    // even if the click had not sent it back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // somewhere else first
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
    QCOMPARE(value(), QString());
    QCOMPARE(list()->text(), QString());
    QCOMPARE(find<die::PipBoard>("Image1")->model().shownCount(), 0);
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));
}

// With a count of 5 in the box, one roll still adds just one pair, so the list is two characters
// long and equals the value.
void TestAdvMainWindow::rollOnceIgnoresTheCount()
{
    QTest::mouseClick(option(0), Qt::LeftButton);
    find<QLineEdit>("txtINP")->setText(QStringLiteral("5"));
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
    QCOMPARE(list()->length(), 2);
    QCOMPARE(list()->text(), value());
}

// The count is read as a number and cut to its whole part, so 3.9 makes three rolls and 0.99 none.
// Text that is no number, a negative count and one too large all give no rolls.
void TestAdvMainWindow::typedCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("rolls");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-3") << "-3" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.9") << "3.9" << 3;
    QTest::newRow("5") << "5" << 5;
    QTest::newRow("0.99") << "0.99" << 0;
    QTest::newRow("exponent") << "1.5e1" << 15;
    QTest::newRow("beyond a double") << "1e999" << 0;
    // The 'f' format with no decimals writes the bound out in plain digits; the default format
    // keeps six significant digits and could change the number typed.
    QTest::newRow("the bound") << QString::number(Form1::kMaxRollsPerClick, 'f', 0) << int(Form1::kMaxRollsPerClick);
    // The bound is on the rolls a click makes, the whole part of the count.
    QTest::newRow("the bound and a half") << QString::number(Form1::kMaxRollsPerClick, 'f', 0) + ".5" << int(Form1::kMaxRollsPerClick);
    QTest::newRow("just below one past the bound") << QString::number(Form1::kMaxRollsPerClick, 'f', 0) + ".9" << int(Form1::kMaxRollsPerClick);
    // A count past the bound is refused outright, not cut down to the bound.
    QTest::newRow("one past the bound") << QString::number(Form1::kMaxRollsPerClick + 1, 'f', 0) << 0;
    QTest::newRow("one and a half past the bound") << QString::number(Form1::kMaxRollsPerClick + 1, 'f', 0) + ".5" << 0;
    QTest::newRow("a trillion") << "1e12" << 0;
}

void TestAdvMainWindow::typedCounts()
{
    QFETCH(QString, count);
    QFETCH(int, rolls);

    rollTimes(count);
    const QString text = list()->text();
    // Two characters a roll: a count of 5 gives 10. The cast gives both sides the same type, which
    // QCOMPARE needs.
    QCOMPARE(text.size(), 2 * qsizetype(rolls));
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));
    // A click that rolls nothing leaves the value and the board as they were when the window
    // opened, but still moves the focus to cmdTab.
    if (rolls == 0) {
        QCOMPARE(value(), QString());
        QCOMPARE(find<die::PipBoard>("Image1")->model().shownCount(), 0);
        return;
    }
    // Space-digit pairs with no other separator; the value and the pips
    // show the last of them.
    QVERIFY(windowtest::isRunOnList(text));
    QCOMPARE(value(), text.right(2));
    // The expected board is built from blank with the last digit in the list, so a pip left over
    // from an earlier roll of the same click would show up as a difference.
    die::PipModel expected;
    expected.ClearPips();
    expected.ShowFace(die::FaceValue(text.back().digitValue()));
    QVERIFY(find<die::PipBoard>("Image1")->model() == expected);
}

void TestAdvMainWindow::everyRollReseedsFirst_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("rolls");
    // The typed 5 must not matter here: one roll, one reading.
    QTest::newRow("Roll once") << 0 << "5" << 1;
    QTest::newRow("Roll for 1 times") << 1 << "1" << 1;
    QTest::newRow("Roll for 7 times") << 1 << "7" << 7;
}

void TestAdvMainWindow::everyRollReseedsFirst()
{
    // One reading of the clock before each draw, also when one click rolls
    // many times: the list holds what reseed, draw, reseed, draw... gives.
    QFETCH(int, choice);
    QFETCH(QString, count);
    QFETCH(int, rolls);
    ReseedClock clock;
    // This copy stays untouched while the window draws from the shared generator, so expectedList
    // can work through the same sequence from the same state.
    const die::Generator start(0x2545f4914f6cdd1dULL);
    die::generator() = start;
    QTest::mouseClick(option(choice), Qt::LeftButton);
    find<QLineEdit>("txtINP")->setText(count);
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
    QCOMPARE(clock.readings(), rolls);
    // The parentheses make a vector of as many ones as there were rolls, seven for the last row;
    // braces would mean a list of two elements.
    QCOMPARE(list()->text(), ReseedClock::expectedList(start, std::vector<int>(std::size_t(rolls), 1)));
}

void TestAdvMainWindow::optionsClearEachOther()
{
    QTest::mouseClick(option(1), Qt::LeftButton);
    QVERIFY(option(1)->isChecked() && !option(0)->isChecked());
    QTest::mouseClick(option(0), Qt::LeftButton);
    QVERIFY(option(0)->isChecked() && !option(1)->isChecked());
    QTest::mouseClick(option(0), Qt::LeftButton); // already selected: stays
    QVERIFY(option(0)->isChecked() && !option(1)->isChecked());
    // The space bar must select an option and clear the other just as a click does.
    QTest::keyClick(option(1), Qt::Key_Space);
    QVERIFY(option(1)->isChecked() && !option(0)->isChecked());
}

void TestAdvMainWindow::listKeepsTypedText()
{
    list()->setFocus();
    QTest::keyClicks(list(), QStringLiteral("abc"));
    QCOMPARE(list()->text(), QStringLiteral("abc"));
    rollTimes(QStringLiteral("1"));
    // A roll is appended behind whatever the list holds, its leading space included: a 4 would
    // turn "abc" into "abc 4".
    QCOMPARE(list()->text(), QStringLiteral("abc") + value());
}

// Room is the number of characters still free and kept the number the click adds. A value goes in
// whole or not at all, so an odd room leaves one character unused: 21 free take ten rolls, 20
// characters.
void TestAdvMainWindow::listStopsAtItsCapacity_data()
{
    QTest::addColumn<qsizetype>("room");
    QTest::addColumn<QString>("count");
    QTest::addColumn<qsizetype>("kept");
    QTest::newRow("room for one of four") << qsizetype(3) << "4" << qsizetype(2);
    QTest::newRow("room for two of four") << qsizetype(4) << "4" << qsizetype(4);
    QTest::newRow("full, one roll") << qsizetype(0) << "1" << qsizetype(0);
    QTest::newRow("full, a thousand rolls") << qsizetype(0) << "1000" << qsizetype(0);
    QTest::newRow("half a value free") << qsizetype(1) << "1000" << qsizetype(0);
    QTest::newRow("room for ten of a thousand") << qsizetype(21) << "1000" << qsizetype(20);
}

void TestAdvMainWindow::listStopsAtItsCapacity()
{
    QFETCH(qsizetype, room);
    QFETCH(QString, count);
    QFETCH(qsizetype, kept);

    // The rolls that fit join the list; the rest are skipped, as a failing
    // append would be, but without failing: a full list must not make a
    // click cost a throw a roll. The value and the pips follow every roll.
    const qsizetype length = textbox::TextBox::kCapacity - room;
    list()->setText(QString(length, u'x'));
    // The count runs on for the whole process, so only its change across the click tells anything.
    const long skipped = die::SkipOnError::skippedCount();
    rollTimes(count);
    QCOMPARE(die::SkipOnError::skippedCount(), skipped);
    QCOMPARE(list()->length(), length + kept);
    // Drops the filler and looks at the new text alone. In the rows that keep nothing this is an
    // empty string, which has to pass as a run-on list too.
    QVERIFY(windowtest::isRunOnList(list()->text().sliced(length)));
    QCOMPARE(value().size(), 2);
    // The value is a space and a digit, so index 1 is the digit. It must match the front face even
    // when that roll found no room in the list.
    QCOMPARE(find<die::PipBoard>("Image1")->model().pipsOn(die::Face::Front), value()[1].digitValue());
}

void TestAdvMainWindow::rollsOnAFullListStillShow()
{
    // Clicks on a full list still roll: the value and the pips change from
    // click to click (24 equal rolls in a row come once in 10^18).
    list()->setText(QString(textbox::TextBox::kCapacity, u'x'));
    QTest::mouseClick(option(0), Qt::LeftButton);
    QSet<QString> shown;
    for (int click = 0; click < 24; ++click) {
        QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
        QCOMPARE(find<die::PipBoard>("Image1")->model().pipsOn(die::Face::Front), value()[1].digitValue());
        shown << value();
    }
    QCOMPARE(list()->length(), textbox::TextBox::kCapacity);
    QVERIFY(shown.size() > 1);
}

#ifndef RONDELAY_SANITIZED
void TestAdvMainWindow::rollWithoutMemoryIsTold_data()
{
    // The memory beyond what the program maps when Roll is clicked, and
    // whether the click's values fit in it: 10,000,000 rolls take
    // 20,000,000 characters, 38 MiB in the values the click gathers and as
    // much again when the list grows to take them.
    QTest::addColumn<qint64>("margin");
    QTest::addColumn<bool>("listed");
    QTest::newRow("no memory for the click's values") << (qint64(16) << 20) << false;
    QTest::newRow("no memory for the list to grow") << (qint64(56) << 20) << false;
    QTest::newRow("40 MiB") << (qint64(40) << 20) << false;
    QTest::newRow("memory to spare") << (qint64(400) << 20) << true;
}

// A click whose values cannot get their memory leaves the list as it was,
// as a failing append is skipped, while the value and the pips show the
// last roll; the bell rings and a screen reader hears why.
void TestAdvMainWindow::rollWithoutMemoryIsTold()
{
    QFETCH(qint64, margin);
    QFETCH(bool, listed);

    list()->setFocus();
    QTest::keyClicks(list(), QStringLiteral("ab"));
    QTest::mouseClick(option(1), Qt::LeftButton);
    find<QLineEdit>("txtINP")->setText(QString::number(Form1::kMaxRollsPerClick, 'f', 0));
    const int rings = bellRings;
    {
        AddressSpaceLimit limit(margin);
        QVERIFY(limit.isSet());
        QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
    }

    QCOMPARE(value().size(), 2);
    QCOMPARE(find<die::PipBoard>("Image1")->model().pipsOn(die::Face::Front), value()[1].digitValue());
    const QString rolled = QStringLiteral("Rolled 10000000 times, the last %1").arg(value().trimmed());
    const QString told = find("cmdTab")->accessibleName();
    if (listed) {
        // As many as the list has room for after the typed text.
        QCOMPARE(list()->length(), textbox::TextBox::kCapacity);
        QVERIFY(list()->text().startsWith(QStringLiteral("ab ")));
        QCOMPARE(bellRings, rings);
        QCOMPARE(told, rolled);
    } else {
        QCOMPARE(list()->text(), QStringLiteral("ab"));
        QCOMPARE(bellRings, rings + 1);
        QCOMPARE(told, rolled + QStringLiteral(", not added to the list: not enough memory"));
    }
}
#endif

void TestAdvMainWindow::clearListEmptiesOnlyTheList()
{
    rollTimes(QStringLiteral("3"));
    const QString shown = value();
    // This is a copy of the model, so the later comparison is with the pips from before Clear List
    // and not with the board itself.
    const die::PipModel pips = find<die::PipBoard>("Image1")->model();
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    QCOMPARE(list()->text(), QString());
    QCOMPARE(value(), shown);
    QVERIFY(find<die::PipBoard>("Image1")->model() == pips);
    QVERIFY(option(1)->isChecked());
    QCOMPARE(find<QLineEdit>("txtINP")->text(), QStringLiteral("3"));

    // Option and count survived the clearing, so a press on Roll alone makes three rolls again:
    // six characters, with nothing left of the earlier three.
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
    QCOMPARE(list()->length(), 6); // afresh
    QCOMPARE(list()->text().front(), QLatin1Char(' '));
}

void TestAdvMainWindow::simulationOpensOneWindow()
{
    QTest::mouseClick(find<QPushButton>("Command3"), Qt::LeftButton);
    QCOMPARE(simulationWindows().size(), 1);
    rondelayadv::Form2 *simulation = simulationWindows().front();
    QVERIFY(QTest::qWaitForWindowExposed(simulation));
    QVERIFY(simulation->parentWidget() == nullptr); // neither window owns the other
    QVERIFY(!simulation->isModal());
    QVERIFY(m_window->isVisible() && m_window->isEnabled());

    // A second click after hiding must bring the same window back. The pointer comparison below
    // tells it from a new window that took its place.
    simulation->hide();
    QTest::mouseClick(find<QPushButton>("Command3"), Qt::LeftButton);
    QCOMPARE(simulationWindows().size(), 1);
    QCOMPARE(simulationWindows().front(), simulation);
    QVERIFY(simulation->isVisible());
}

void TestAdvMainWindow::enterOpensSimulationWithoutRolling()
{
    QTest::mouseClick(option(1), Qt::LeftButton);
    auto *count = find<QLineEdit>("txtINP");
    count->setFocus();
    // Selecting the old text makes the typed 4 replace the initial 0 instead of joining it.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("4"));
    // Everything is set for four rolls, so an Enter that reached Roll would fill the list; it has
    // to open the simulation window instead.
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(simulationWindows().size(), 1);
    QCOMPARE(list()->text(), QString());
    QCOMPARE(value(), QString());
}

void TestAdvMainWindow::escEndsTheProgramFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    // These are the stops that Tab visits, so Esc is tried from each place the keyboard can reach.
    for (const char *name : {"cmdTab", "txtOP", "Option1(0)", "Option1(1)", "txtINP"})
        QTest::newRow(name) << name;
}

void TestAdvMainWindow::escEndsTheProgramFromAnyControl()
{
    QFETCH(QString, focus);
    QWidget *widget = find(qPrintable(focus));
    widget->setFocus();
    // Makes sure the control really took the focus, since the key would otherwise not test what
    // the row names.
    QCOMPARE(QApplication::focusWidget(), widget);
    // Ending the program does not stop the test process; it shows as one more in this count and as
    // a hidden window.
    const int ends = die::endProgramCount();
    QTest::keyClick(widget, Qt::Key_Escape);
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!m_window->isVisible());
}

void TestAdvMainWindow::focusSinkDoesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// Enter on cmdTab must not open the simulation window, although it does so from the count box.
void TestAdvMainWindow::focusSinkDoesNothing()
{
    QFETCH(int, key);
    // The click leaves the focus on cmdTab with the option and the count of 2 still set, so a key
    // that set off another roll would lengthen the list from four characters to eight.
    rollTimes(QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));
    const QString before = list()->text();
    QTest::keyClick(find("cmdTab"), Qt::Key(key));
    QCOMPARE(list()->text(), before);
    QVERIFY(simulationWindows().isEmpty());
    QVERIFY(m_window->isVisible());
}

void TestAdvMainWindow::closeRequestEndsTheProgram()
{
    const int ends = die::endProgramCount();
    // The window shows no close button, but a request to close can still reach it, and it must end
    // the program exactly once.
    m_window->close();
    QCOMPARE(die::endProgramCount(), ends + 1);
}

QTEST_MAIN(TestAdvMainWindow)
#include "tst_adv_main_window.moc"
