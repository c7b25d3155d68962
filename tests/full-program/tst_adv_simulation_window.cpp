// Rondelay Adv's simulation window: a batch of rolls, the tally of each
// face and the six-line report, the busy cursor, Clear List, and the keys.

#include "form2.h"
#include "fonts.h"
#include "onerror.h"
#include "program.h"
#include "textbox.h"
#include "reseedclock.h"
#include "windowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <numeric>

using windowtest::control;
using windowtest::placeInWindow;
using windowtest::twips;

namespace {

// The six lines a batch appends to the report, each after a CR LF.
QString reportLines(const std::array<double, 6> &counts)
{
    // Each `%2` is printed in fixed notation with no decimals, so a count held as a double reads
    // as a whole number. Counts of {2, 0, 1, 0, 0, 0} give "\r\n 1 -  2", then "\r\n 2 -  0", and
    // so on; a face with no rolls still gets its line.
    QString lines;
    for (int face = 1; face <= 6; ++face)
        lines += QStringLiteral("\r\n %1 -  %2").arg(face).arg(counts[std::size_t(face - 1)], 0, 'f', 0);
    return lines;
}

} // namespace

class TestAdvSimulationWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { die::installFontSubstitutions(); }
    void init();
    // Runs after each test function and each data row, also when one failed, so no text, tally or
    // cursor carries over.
    void cleanup() { m_window.reset(); }

    void windowSettings();
    void layout_data();
    void layout();
    void firstShown();
    void tabOrder();
    void counts_data();
    void counts();
    void reportAfterTwoBatches();
    void listStopsAtItsCapacity_data();
    void listStopsAtItsCapacity();
    void oneReseedPerBatch();
    void reportLineSpelling();
    void clearListEmptiesBothBoxes();
    void busyCursorDuringTheBatch_data();
    void busyCursorDuringTheBatch();
    void enterRollsEscEnds();
    void closeRequestHidesAndKeepsContents();

private:
    // The default type serves checks that need only a widget, such as focus and geometry. Name the
    // real class when calling its own methods.
    template <class T = QWidget>
    T *find(const char *name) { return control<T>(m_window.get(), name); }
    textbox::TextBox *list() { return find<textbox::TextBox>("txtOP"); }
    textbox::TextBox *report() { return find<textbox::TextBox>("Text1"); }
    void roll(const QString &count);

    // Replaced in init() and destroyed in cleanup(), so a pointer from find(), list() or report()
    // is good only within one test or data row.
    std::unique_ptr<rondelayadv::Form2> m_window;
};

// Waits until the window is active, because the focus checks and the keys sent to
// QApplication::focusWidget() need an active window.
void TestAdvSimulationWindow::init()
{
    m_window = std::make_unique<rondelayadv::Form2>();
    m_window->showCentred();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Replaces whatever the count box held, then goes through the real button. The click is delivered
// before mouseClick() returns, so callers can read the list, report and tally straight away.
void TestAdvSimulationWindow::roll(const QString &count)
{
    find<QLineEdit>("txtINP")->setText(count);
    QTest::mouseClick(find<QPushButton>("cmdRoll"), Qt::LeftButton);
}

void TestAdvSimulationWindow::windowSettings()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("     Pipcasting by Orvandel"));
    QCOMPARE(m_window->size(), QSize(398, 470));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(find<QLabel>("Label1")->text(), QStringLiteral("Roll for                 times"));
    QCOMPARE(find<QPushButton>("cmdRoll")->text(), QStringLiteral("Roll "));
    const QFont check = find("Check1")->font();
    QCOMPARE(check.pixelSize(), 13);
    QVERIFY(check.bold());
    QCOMPARE(QFontInfo(check).family(), QStringLiteral("Liberation Sans"));
    // The count box is drawn over its label.
    QCOMPARE(m_window->childAt(placeInWindow(find("txtINP")).center()), find("txtINP"));
}

void TestAdvSimulationWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Label4") << "Label4" << twips(1305, 135, 1995, 330);
    QTest::newRow("txtOP") << "txtOP" << twips(90, 495, 4470, 4200);
    QTest::newRow("Text1") << "Text1" << twips(4725, 450, 1005, 4200);
    QTest::newRow("Label1") << "Label1" << twips(1350, 4905, 3300, 510);
    // Lies within Label1, which runs from 1350 to 4650 across; the box covers 2565 to 3570, over
    // the run of spaces in the label's text.
    QTest::newRow("txtINP") << "txtINP" << twips(2565, 4905, 1005, 420);
    QTest::newRow("Check1") << "Check1" << twips(270, 5715, 4470, 330);
    QTest::newRow("cmdRoll") << "cmdRoll" << twips(315, 6300, 1545, 510);
    QTest::newRow("Command2") << "Command2" << twips(2205, 6300, 1545, 510);
    QTest::newRow("cmdEnd") << "cmdEnd" << twips(4185, 6300, 1545, 510);
    // At 15 twips to the pixel, the left edge of 6525 comes to 435, beyond the window's width of
    // 398. The control is out of sight but can still take the focus.
    QTest::newRow("cmdTab") << "cmdTab" << twips(6525, 2610, 735, 510);
}

void TestAdvSimulationWindow::layout()
{
    windowtest::verifyLayoutRow(m_window.get());
}

void TestAdvSimulationWindow::firstShown()
{
    QCOMPARE(find<QLineEdit>("txtINP")->text(), QStringLiteral("0"));
    QCOMPARE(list()->text(), QString());
    QCOMPARE(report()->text(), QString());
    QVERIFY(!find<QCheckBox>("Check1")->isChecked());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // template's brackets.
    QCOMPARE(m_window->counts(), (std::array<double, 6>{}));
    QCOMPARE(QApplication::focusWidget(), find("txtINP"));
}

// Starts from the count box, which has the focus on a new window. Five presses end there again, so
// the order is a closed ring, and the Roll, Clear List and End buttons are not in it.
void TestAdvSimulationWindow::tabOrder()
{
    const QStringList expected{"txtOP", "cmdTab", "Check1", "Text1", "txtINP"};
    QStringList visited;
    for (int press = 0; press < expected.size(); ++press) {
        // Each press goes to the widget that has the focus now, as a real key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void TestAdvSimulationWindow::counts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("rolls");
    QTest::newRow("the first count, 0") << "0" << 0;
    QTest::newRow("5") << "5" << 5;
    // This row and the next work as a pair: 2.5 giving 2 rules out rounding halves up, and 3.5
    // giving 4 rules out cutting off the fraction.
    QTest::newRow("2.5 goes to the even 2") << "2.5" << 2;
    QTest::newRow("3.5 goes to the even 4") << "3.5" << 4;
    QTest::newRow("negative") << "-4" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "many" << 0;
    QTest::newRow("the largest") << "32767" << 32767;
    // A count that is too large rolls nothing; it is not cut down to 32767.
    QTest::newRow("one past the largest") << "32768" << 0;
    QTest::newRow("far past") << "1e10" << 0;
    QTest::newRow("beyond a double") << "1e999" << 0;
}

void TestAdvSimulationWindow::counts()
{
    QFETCH(QString, count);
    QFETCH(int, rolls);

    roll(count);

    const QString values = list()->text();
    // Each roll adds two characters, a space and a digit, so 5 rolls make 10.
    QCOMPARE(values.size(), 2 * qsizetype(rolls));
    QVERIFY(windowtest::isRunOnList(values));

    // The tally is that of the list's values, and the report says so: on a
    // fresh window it starts with an empty line and never ends in a break.
    std::array<double, 6> tally{};
    // The digits stand at the odd positions. The checks above must come first, since digitValue()
    // is -1 for a character that is no digit, which would index outside the tally.
    for (qsizetype i = 1; i < values.size(); i += 2)
        tally[std::size_t(values[i].digitValue() - 1)] += 1;
    QCOMPARE(m_window->counts(), tally);
    QCOMPARE(std::accumulate(tally.begin(), tally.end(), 0.0), double(rolls));
    // Holds for the rows with no rolls too: they still append six lines, each with a count of 0.
    QCOMPARE(report()->text(), reportLines(tally));
    QVERIFY(report()->text().startsWith(QStringLiteral("\r\n")));
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));
}

void TestAdvSimulationWindow::reportAfterTwoBatches()
{
    roll(QStringLiteral("7"));
    const std::array<double, 6> first = m_window->counts();
    const QString firstValues = list()->text();
    roll(QStringLiteral("11"));
    // The tally starts afresh with each batch, while the list and the report grow. That is why the
    // first tally had to be copied before the second roll.
    const std::array<double, 6> second = m_window->counts();

    QCOMPARE(std::accumulate(second.begin(), second.end(), 0.0), 11.0); // this batch alone
    QCOMPARE(report()->text(), reportLines(first) + reportLines(second));
    QCOMPARE(report()->text().count(QStringLiteral("\r\n")), 12);
    // 7 and 11 rolls at two characters each: 14 + 22 = 36.
    QCOMPARE(list()->length(), 36);
    QVERIFY(list()->text().startsWith(firstValues));
}

void TestAdvSimulationWindow::listStopsAtItsCapacity_data()
{
    QTest::addColumn<qsizetype>("room");
    QTest::addColumn<qsizetype>("kept");
    QTest::newRow("room for two of five and a half") << qsizetype(5) << qsizetype(4);
    QTest::newRow("room for all five") << qsizetype(10) << qsizetype(10);
    QTest::newRow("half a value free") << qsizetype(1) << qsizetype(0);
    QTest::newRow("full") << qsizetype(0) << qsizetype(0);
}

// The values that fit join the list whole and the rest are left out,
// without a failure a roll; the tally and the report count every roll.
void TestAdvSimulationWindow::listStopsAtItsCapacity()
{
    QFETCH(qsizetype, room);
    QFETCH(qsizetype, kept);

    const qsizetype length = textbox::TextBox::kCapacity - room;
    list()->setText(QString(length, u'x'));
    const long skipped = die::SkipOnError::skippedCount();
    roll(QStringLiteral("5"));
    QCOMPARE(die::SkipOnError::skippedCount(), skipped);
    QCOMPARE(list()->length(), length + kept);
    QVERIFY(windowtest::isRunOnList(list()->text().sliced(length)));
    const std::array<double, 6> tally = m_window->counts();
    QCOMPARE(std::accumulate(tally.begin(), tally.end(), 0.0), 5.0);
    QCOMPARE(report()->text(), reportLines(tally));
}

void TestAdvSimulationWindow::oneReseedPerBatch()
{
    // The clock is read once at the start of each batch, never between its
    // draws: the list holds what one reseed and then the batch's draws give.
    ReseedClock clock;
    const die::Generator start(0x9fb21c651e98df25ULL);
    // Puts the shared generator in a known state. `start` itself stays unchanged, so
    // expectedList() can work out the same draws from it below.
    die::generator() = start;
    roll(QStringLiteral("40"));
    // Checked after each batch and not just at the end, so that two readings in one batch and none
    // in the other can't pass as two.
    QCOMPARE(clock.readings(), 1);
    roll(QStringLiteral("25"));
    QCOMPARE(clock.readings(), 2);
    QCOMPARE(list()->text(), ReseedClock::expectedList(start, {40, 25}));
}

void TestAdvSimulationWindow::reportLineSpelling()
{
    // " 1 - 17": space, digit, " - ", then the count after its own space.
    roll(QStringLiteral("17"));
    const QStringList lines = report()->text().split(QStringLiteral("\r\n"));
    // The text opens with a break, so splitting gives an empty part and then six lines. Face n is
    // therefore at index n, with no offset.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QString());
    for (int face = 1; face <= 6; ++face)
        QVERIFY2(QRegularExpression(QStringLiteral("^ %1 -  \\d+$").arg(face)).match(lines[face]).hasMatch(),
                 qPrintable(lines[face]));
}

void TestAdvSimulationWindow::clearListEmptiesBothBoxes()
{
    find<QCheckBox>("Check1")->setChecked(true);
    roll(QStringLiteral("9"));
    const std::array<double, 6> tally = m_window->counts();
    // The roll left the focus on cmdTab. Without moving it away, the focus check below would pass
    // even if Clear List did nothing to the focus.
    find<QLineEdit>("txtINP")->setFocus();
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    QCOMPARE(list()->text(), QString());
    QCOMPARE(report()->text(), QString());
    QCOMPARE(m_window->counts(), tally); // the tally stays
    QCOMPARE(find<QLineEdit>("txtINP")->text(), QStringLiteral("9"));
    QVERIFY(find<QCheckBox>("Check1")->isChecked());
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));

    // A batch after clearing must start the report as on a fresh window, with no remains of the
    // old lines before it.
    roll(QStringLiteral("1"));
    QVERIFY(report()->text().startsWith(QStringLiteral("\r\n 1 - ")));
}

void TestAdvSimulationWindow::busyCursorDuringTheBatch_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("busy");
    // Only the full check asks for the wait cursor; the greyed state counts as unchecked.
    QTest::newRow("checked") << int(Qt::Checked) << true;
    QTest::newRow("unchecked") << int(Qt::Unchecked) << false;
    QTest::newRow("greyed") << int(Qt::PartiallyChecked) << false;
}

void TestAdvSimulationWindow::busyCursorDuringTheBatch()
{
    QFETCH(int, check);
    QFETCH(bool, busy);
    auto *box = find<QCheckBox>("Check1");
    box->setTristate(check == Qt::PartiallyChecked);
    box->setCheckState(Qt::CheckState(check));
    m_window->setCursor(Qt::CrossCursor); // "default afterwards" must be set, not left

    // The list is written inside the batch: what the cursor is then is what
    // the user sees while the batch runs.
    std::optional<Qt::CursorShape> during;
    connect(list(), &textbox::TextBox::textChanged, this, [&] { during = m_window->cursor().shape(); });
    roll(QStringLiteral("50"));

    QVERIFY(during.has_value());
    // Compares two truth values, so the rows that are not busy accept any shape but the wait
    // cursor.
    QCOMPARE(*during == Qt::WaitCursor, busy);
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);
}

void TestAdvSimulationWindow::enterRollsEscEnds()
{
    auto *count = find<QLineEdit>("txtINP");
    // With the text selected, the typed 3 replaces the initial 0. Otherwise the digit would join
    // it, and "30" would roll thirty times.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(list()->length(), 6);
    QCOMPARE(QApplication::focusWidget(), find("cmdTab"));

    QTest::keyClick(find("cmdTab"), Qt::Key_Return); // the focus sink does nothing
    QCOMPARE(list()->length(), 6);

    // The count is compared with its value just before the key, so the test doesn't depend on what
    // earlier tests added.
    const int ends = die::endProgramCount();
    // Sent to the check box, not the count box, to show that Esc works from another control as
    // well.
    QTest::keyClick(find("Check1"), Qt::Key_Escape);
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!m_window->isVisible());
}

void TestAdvSimulationWindow::closeRequestHidesAndKeepsContents()
{
    roll(QStringLiteral("4"));
    const QString values = list()->text(), lines = report()->text();
    const int ends = die::endProgramCount();
    m_window->close();
    QVERIFY(!m_window->isVisible());
    // Closing differs from Esc here: both hide the window, but only Esc counts as ending the
    // program.
    QCOMPARE(die::endProgramCount(), ends);
    m_window->showCentred();
    QCOMPARE(list()->text(), values);
    QCOMPARE(report()->text(), lines);
}

QTEST_MAIN(TestAdvSimulationWindow)
#include "tst_adv_simulation_window.moc"
