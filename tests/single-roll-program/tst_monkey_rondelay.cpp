// A monkey test of Rondelay's window: tens of thousands of random but valid
// user events (clicks anywhere on the window and its controls, keys, typing,
// Exit and close requests), with the window's invariants checked after each.
// Exit and a close request end the program; the monkey then starts it anew.
//
// MONKEY_SEED and MONKEY_EVENTS set the run (see monkey.h); the default is a
// short run for CI. A longer one: MONKEY_EVENTS=1000000.

#include "form1.h"
#include "fonts.h"
#include "monkey.h"
#include "pipboard.h"
#include "pipmodel.h"
#include "program.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>
#include <set>

using rondelay::Form1;

namespace {

// The model that `value` shows, built from the face pattern table alone; a
// blank board for 0.
die::PipModel expectedBoard(die::FaceValue value)
{
    die::PipModel model;
    // The board is cleared before the face is shown, so the model holds that face's spots and no
    // others. The value must be 0 to 6; randomUse() rejects -1 before it calls this.
    model.ClearPips();
    if (value != 0)
        model.ShowFace(value);
    return model;
}

} // namespace

class TestMonkeyRondelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { die::installFontSubstitutions(); }
    void randomUse();

private:
    void start();
    // The value Label1 shows: 0 while empty, -1 when it holds anything else.
    die::FaceValue shownValue() const;

    std::unique_ptr<Form1> m_window;
    // Counts across every window of a run and is not reset, so randomUse() compares it before and
    // after an event.
    int m_rollClicks = 0;
};

void TestMonkeyRondelay::start()
{
    // The old window goes before the new one is built; otherwise both would be alive for a moment.
    // Pointers to the old window's controls are dead from here on.
    m_window.reset();
    m_window = std::make_unique<Form1>();
    // Each new window has a new button, so the counter is connected again. Counting clicked
    // signals shows a roll even when it repeats the face already shown.
    connect(m_window->findChild<QPushButton *>("cmdRoll"), &QPushButton::clicked, this, [this] { ++m_rollClicks; });
    m_window->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

die::FaceValue TestMonkeyRondelay::shownValue() const
{
    const QString text = m_window->findChild<QLabel *>("Label1")->text();
    if (text.isEmpty())
        return 0;
    static const QRegularExpression oneFace(QStringLiteral("^ [1-6]$"));
    // For " 4" the digit at index 1 gives 4.
    return oneFace.match(text).hasMatch() ? die::FaceValue(text[1].digitValue()) : die::FaceValue(-1);
}

void TestMonkeyRondelay::randomUse()
{
    monkey::Monkey monkey(20240601, 30000);
    start();
    const qsizetype widgetsPerRun = monkey::windowWidgets();
    const QStringList clickable = {"cmdRoll", "cmdRoll", "cmdRoll", "Label1", "Label2", "Label3", "Frame1", "Image1"};
    const QList<Qt::Key> keys = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                                 Qt::Key_Escape, Qt::Key_A,       Qt::Key_R,      Qt::Key_1,     Qt::Key_6};
    std::set<die::FaceValue> facesSeen;
    long rolls = 0;
    long restarts = 0;

    const qint64 memoryAtStart = monkey::residentBytes();
    for (long event = 0; event < monkey.events(); ++event) {
        if (event % 1000 == 999)
            MONKEY_VERIFY(monkey, monkey::memoryBounded(memoryAtStart, monkey::charactersInBoxes(), restarts),
                          "memory grew beyond what the boxes hold");
        const die::FaceValue valueBefore = shownValue();
        const die::PipModel boardBefore = m_window->findChild<die::PipBoard *>("Image1")->model();
        const int endsBefore = die::endProgramCount();
        const int rollClicksBefore = m_rollClicks;
        QWidget *clicked = nullptr; // the control under a click, as the window stacks them
        bool closeRequested = false;

        const int action = monkey.below(1000);
        if (action < 250) {
            monkey.key(m_window.get(), monkey.pick(keys));
        } else if (action < 295) {
            monkey.type(m_window.get(), monkey.text());
        } else if (action < 296) {
            monkey.closeRequest(m_window.get());
            closeRequested = true;
        } else {
            QPoint point;
            if (action < 297)
                point = monkey.pointOn(m_window->findChild<QWidget *>("cmdEnd"));
            else if (action < 850)
                point = monkey.pointOn(m_window->findChild<QWidget *>(monkey.pick(clickable)));
            else
                point = monkey.pointIn(m_window.get());
            clicked = m_window->childAt(point);
            monkey.click(m_window.get(), point);
        }
        const bool mayEnd = closeRequested || (clicked && clicked->objectName() == u"cmdEnd");
        if (event % 16 == 0)
            QCoreApplication::processEvents(); // paints, as the window system would ask

        const int ends = die::endProgramCount() - endsBefore;
        MONKEY_VERIFY(monkey, ends == 0 || (ends == 1 && mayEnd), "the program ended without Exit or a close request");
        if (ends == 1) {
            MONKEY_VERIFY(monkey, !m_window->isVisible(), "the window stayed on screen after the program ended");
            ++restarts;
            start();
            MONKEY_VERIFY(monkey, shownValue() == 0, "a new window does not start with an empty Label1");
        }

        QWidget *cmdTab = m_window->findChild<QWidget *>("cmdTab");
        const die::FaceValue value = shownValue();
        const auto &board = m_window->findChild<die::PipBoard *>("Image1")->model();
        const int rolled = m_rollClicks - rollClicksBefore;
        MONKEY_VERIFY(monkey, value >= 0, "Label1 holds something other than a space and a digit 1..6");
        MONKEY_VERIFY(monkey, m_window->focusWidget() == cmdTab, "the focus left cmdTab");
        MONKEY_VERIFY(monkey, rolled == 0 || (clicked && clicked->objectName() == u"cmdRoll"),
                      "a roll without a click on Roll");
        if (rolled > 0) {
            MONKEY_VERIFY(monkey, rolled == 1 && value != 0, "a click of Roll did not roll exactly once");
            facesSeen.insert(value);
            ++rolls;
        } else if (ends == 0) {
            MONKEY_VERIFY(monkey, value == valueBefore && board == boardBefore,
                          "an event other than Roll changed the value or the pips");
        }
        MONKEY_VERIFY(monkey, board == expectedBoard(value), "the pips are not the pattern of the value in Label1");
        MONKEY_VERIFY(monkey, monkey::windowWidgets() == widgetsPerRun,
                      "widgets pile up: the count of live widgets grew");
    }
    qInfo("monkey: %ld events, %ld rolls, %ld restarts", monkey.sent(), rolls, restarts);
    if (rolls >= 600)
        QCOMPARE(facesSeen.size(), std::size_t(6));
}

QTEST_MAIN(TestMonkeyRondelay)
#include "tst_monkey_rondelay.moc"
