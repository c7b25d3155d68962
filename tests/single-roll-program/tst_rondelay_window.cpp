// Rondelay's window as a user meets it: its layout, its look, one roll per
// click of Roll, keys that do nothing, and Exit.

#include "form1.h"
#include "fonts.h"
#include "pipboard.h"
#include "program.h"
#include "reseedclock.h"
#include "windowtest.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using rondelay::Form1;

using windowtest::control;
using windowtest::placeInWindow;
using windowtest::twips;

// init() and cleanup() run around every test function and every data row, so each starts with a
// newly shown window and no roll made.
class TestRondelayWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before init() builds the first window, so every window is made with the
    // substitutions in place.
    void initTestCase() { die::installFontSubstitutions(); }
    void init();
    void cleanup() { m_window.reset(); }

    void windowSettings();
    void layout_data();
    void layout();
    void fontsAndColours();
    void firstShownBlank();
    void eachRollShowsOneFace();
    void everyRollReseedsFirst();
    void clicksOnTheBoardAndLabelsDoNothing();
    void keysDoNothing_data();
    void keysDoNothing();
    void exitEndsTheProgram();
    void closeRequestEndsTheProgram();

private:
    QLabel *label1() { return control<QLabel>(m_window.get(), "Label1"); }
    die::PipBoard *board() { return control<die::PipBoard>(m_window.get(), "Image1"); }
    QPushButton *button(const char *name) { return control<QPushButton>(m_window.get(), name); }
    // A failed check returns from this helper alone; the calling test goes on but is marked as
    // failed.
    void verifyBoardShowsLabel();

    std::unique_ptr<Form1> m_window;
};

void TestRondelayWindow::init()
{
    m_window = std::make_unique<Form1>();
    m_window->showCentred();
    // The tests read QApplication::focusWidget(), which is null until the window is active, so
    // waiting for it to be exposed would not be enough.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestRondelayWindow::windowSettings()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("     Pipcaster by Orvandel"));
    QCOMPARE(m_window->size(), QSize(259, 468));
    // Equal limits are what keeps the user from resizing the window.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    // CustomizeWindowHint turns off the default title bar hints; without it Qt may add the system
    // menu and the buttons that the loop below rules out.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(!flags.testFlag(button));
}

void TestRondelayWindow::layout_data()
{
    // Places in the window's client area, as the layout table gives them;
    // the frame's controls at their window positions.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Each row gives left, top, width and height in twips. Frame1 reaches from 450 to 3525 across
    // and from 4545 to 6810 down, so Label1, Label2, cmdRoll and cmdEnd lie inside it. cmdTab
    // begins at 4500, right of everything else.
    QTest::newRow("Label3") << "Label3" << twips(270, 45, 3705, 600);
    QTest::newRow("Image1") << "Image1" << twips(270, 765, 3315, 3525);
    QTest::newRow("Frame1") << "Frame1" << twips(450, 4545, 3075, 2265);
    QTest::newRow("Label2") << "Label2" << twips(585, 4860, 1050, 420);
    QTest::newRow("Label1") << "Label1" << twips(1845, 4860, 1500, 420);
    QTest::newRow("cmdRoll") << "cmdRoll" << twips(1170, 5445, 1545, 510);
    QTest::newRow("cmdEnd") << "cmdEnd" << twips(1170, 6030, 1545, 510);
    QTest::newRow("cmdTab") << "cmdTab" << twips(4500, 5175, 825, 555);
}

void TestRondelayWindow::layout()
{
    windowtest::verifyLayoutRow(m_window.get());
}

void TestRondelayWindow::fontsAndColours()
{
    // What the fonts resolve to: the stand-ins for the typefaces asked for.
    for (const char *name : {"Label1", "Label2", "cmdRoll", "cmdEnd"}) {
        const QFont font = control(m_window.get(), name)->font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), 18);
        QVERIFY(!font.bold() && !font.italic() && !font.underline());
    }
    const QFont title = control(m_window.get(), "Label3")->font();
    QCOMPARE(QFontInfo(title).family(), QStringLiteral("Comic Neue"));
    QCOMPARE(title.pixelSize(), 21);
    QVERIFY(title.underline());

    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(button("cmdRoll")->palette().color(QPalette::Button), QColor(Qt::white));
    QCOMPARE(button("cmdEnd")->palette().color(QPalette::Button), QColor(Qt::white));
    QCOMPARE(button("cmdTab")->text(), QStringLiteral("Command1"));
    QCOMPARE(button("cmdRoll")->text(), QStringLiteral("Roll "));

    // Exit is stacked above the frame whose rectangle it lies in.
    QWidget *frame = control(m_window.get(), "Frame1");
    const QPoint exitCentre = placeInWindow(button("cmdEnd")).center();
    QVERIFY(frame->geometry().contains(exitCentre));
    QCOMPARE(m_window->childAt(exitCentre), button("cmdEnd"));
}

void TestRondelayWindow::firstShownBlank()
{
    QCOMPARE(board()->model().shownCount(), 0);
    QCOMPARE(label1()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), button("cmdTab"));
    // A hidden or disabled widget cannot hold the focus, so cmdTab is kept out of sight by its
    // position alone.
    QVERIFY(button("cmdTab")->isVisible() && button("cmdTab")->isEnabled());
    QVERIFY(button("cmdTab")->x() >= m_window->width()); // never seen
}

void TestRondelayWindow::verifyBoardShowsLabel()
{
    const QString text = label1()->text();
    // Label1 holds a space and a digit: " 4" has size 2 and gives value 4. The size is checked
    // before the characters are indexed, and digitValue() gives -1 for a non-digit, which the
    // range check catches.
    QCOMPARE(text.size(), 2);
    QCOMPARE(text[0], QLatin1Char(' '));
    const int value = text[1].digitValue();
    QVERIFY2(value >= 1 && value <= 6, qPrintable(text));

    die::PipModel expected;
    expected.ClearPips();
    expected.ShowFace(die::FaceValue(value));
    QVERIFY(board()->model() == expected); // exactly that face: nothing left of the last roll
    QVERIFY(board()->description().startsWith(QStringLiteral("front %1,").arg(value)));
}

void TestRondelayWindow::eachRollShowsOneFace()
{
    // Enough clicks that every face turns up, and repeats of one value too.
    std::array<int, 7> seen{};
    // With 300 even rolls, the chance that some face is missing is about 6 * (5/6)^300, near one
    // in 10^23.
    for (int click = 0; click < 300; ++click) {
        QTest::mouseClick(button("cmdRoll"), Qt::LeftButton);
        verifyBoardShowsLabel();
        QCOMPARE(QApplication::focusWidget(), button("cmdTab"));
        // Index 0 is unused, so faces index the array directly.
        ++seen[std::size_t(label1()->text()[1].digitValue())];
    }
    for (int face = 1; face <= 6; ++face)
        QVERIFY2(seen[std::size_t(face)] > 0, qPrintable(QString::number(face)));
}

void TestRondelayWindow::everyRollReseedsFirst()
{
    // Each click reads the clock once, before its draw.
    ReseedClock clock;
    const die::Generator start(0xd1b54a32d192ed03ULL);
    // The program's generator and the copy in `start` begin in the same state, so expectedList()
    // can replay the rolls.
    die::generator() = start;
    QString shown;
    for (int click = 1; click <= 5; ++click) {
        QTest::mouseClick(button("cmdRoll"), Qt::LeftButton);
        // Exactly one reading a click: a roll that reseeded twice or not at all would break the
        // equality.
        QCOMPARE(clock.readings(), click);
        shown += label1()->text();
    }
    // Five ones stand for a reseed before each single draw. Joined label texts such as " 3" and "
    // 5" have the same form as the list.
    QCOMPARE(shown, ReseedClock::expectedList(start, {1, 1, 1, 1, 1}));
}

void TestRondelayWindow::clicksOnTheBoardAndLabelsDoNothing()
{
    QTest::mouseClick(button("cmdRoll"), Qt::LeftButton);
    const QString value = label1()->text();
    const die::PipModel pips = board()->model();
    // Without a point QTest clicks the middle of a widget, and the middle of Frame1 falls within
    // cmdRoll's rectangle; 5,5 is clear of it.
    for (const char *name : {"Image1", "Label1", "Label2", "Label3", "Frame1"})
        QTest::mouseClick(control(m_window.get(), name), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(label1()->text(), value);
    QVERIFY(board()->model() == pips);
    QCOMPARE(QApplication::focusWidget(), button("cmdTab"));
}

void TestRondelayWindow::keysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestRondelayWindow::keysDoNothing()
{
    QFETCH(int, key);
    // A roll comes first so that there is a value and a pattern for a key to disturb.
    QTest::mouseClick(button("cmdRoll"), Qt::LeftButton);
    const QString value = label1()->text();
    const die::PipModel pips = board()->model();
    // The count belongs to the process and carries over from earlier tests, so differences are
    // compared, not totals.
    const int ends = die::endProgramCount();

    // The key goes once to the focused control and once to the window itself, since either could
    // act on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTest::keyClick(m_window.get(), Qt::Key(key));

    QCOMPARE(label1()->text(), value);
    QVERIFY(board()->model() == pips);
    QCOMPARE(QApplication::focusWidget(), button("cmdTab"));
    QCOMPARE(die::endProgramCount(), ends);
    QVERIFY(m_window->isVisible());
}

void TestRondelayWindow::exitEndsTheProgram()
{
    const int ends = die::endProgramCount();
    QTest::mouseClick(button("cmdEnd"), Qt::LeftButton);
    // Exactly one more: hiding the window must not count the same end a second time.
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!m_window->isVisible());
}

void TestRondelayWindow::closeRequestEndsTheProgram()
{
    // A window manager's close shortcut must not leave a hidden process.
    const int ends = die::endProgramCount();
    m_window->close();
    QCOMPARE(die::endProgramCount(), ends + 1);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestRondelayWindow)
#include "tst_rondelay_window.moc"
