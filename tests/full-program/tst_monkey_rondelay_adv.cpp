// A monkey test of Rondelay Adv: its main window and simulation window driven
// with tens of thousands of random but valid user events (clicks anywhere on
// either window and its controls, keys, random text typed into every box,
// Esc, Exit and close requests), with the windows' invariants checked after
// each. When the program ends the monkey starts it anew.
//
// MONKEY_SEED and MONKEY_EVENTS set the run (see monkey.h); the default is a
// short run for CI. A longer one: MONKEY_EVENTS=1000000.

#include "failure.h"
#include "fonts.h"
#include "form1.h"
#include "form2.h"
#include "monkey.h"
#include "numbertext.h"
#include "pipboard.h"
#include "pipmodel.h"
#include "program.h"
#include "textbox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cmath>
#include <memory>

using rondelayadv::Form1;

namespace {

// Typed counts past this many rolls make thousands of clicks slow to run,
// so the monkey types smaller ones; larger counts are the window tests'
// concern.
constexpr double kMonkeyMaxRolls = 60;

template <class T = QWidget>
T *get(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

QString listText(QWidget *window)
{
    return get<textbox::TextBox>(window, "txtOP")->text();
}

// Whether `after` is `before` followed by `rolls` space-digit pairs, each a
// face 1..6; `counts` gets how often each face was added.
bool extendedByRolls(const QString &before, const QString &after, long rolls, std::array<long, 6> &counts)
{
    counts.fill(0);
    if (!after.startsWith(before) || after.size() - before.size() != 2 * rolls)
        return false;
    for (qsizetype i = before.size(); i < after.size(); i += 2) {
        const int face = after[i + 1].digitValue();
        if (after[i] != u' ' || face < 1 || face > 6)
            return false;
        ++counts[std::size_t(face - 1)];
    }
    return true;
}

// How many rolls a click of the main window's Roll makes, by its rules.
long mainRollCount(QWidget *form1)
{
    if (get<QAbstractButton>(form1, "Option1(0)")->isChecked())
        return 1;
    if (!get<QAbstractButton>(form1, "Option1(1)")->isChecked())
        return 0;
    try {
        const double typed = die::TextToNumber(get<QLineEdit>(form1, "txtINP")->text());
        return typed >= 1 && typed <= Form1::kMaxRollsPerClick ? long(std::floor(typed)) : 0;
    } catch (const die::Failure &) {
        return 0;
    }
}

// How many rolls a click of the simulation window's Roll makes.
long batchRollCount(QWidget *form2)
{
    try {
        return std::max(0, int(die::ToInteger16(die::TextToNumber(get<QLineEdit>(form2, "txtINP")->text()))));
    } catch (const die::Failure &) {
        return 0;
    }
}

} // namespace

class TestMonkeyRondelayAdv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { die::installFontSubstitutions(); }
    void randomUse();

private:
    void start();
    rondelayadv::Form2 *form2() const;
    void typeInto(monkey::Monkey &monkey, QWidget *box, const QString &typed);

    std::unique_ptr<Form1> m_form1;
    // Clicks of each window's buttons during the current event.
    int m_mainRolls = 0, m_clears = 0, m_simulations = 0, m_batches = 0, m_batchClears = 0;
};

void TestMonkeyRondelayAdv::start()
{
    m_form1.reset();
    m_form1 = std::make_unique<Form1>();
    const auto count = [this](const char *name, int &counter) {
        connect(get<QPushButton>(m_form1.get(), name), &QPushButton::clicked, this, [&counter] { ++counter; });
    };
    count("cmdRoll", m_mainRolls);
    count("Command2", m_clears);
    count("Command3", m_simulations);
    m_form1->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1.get()));
}

// The simulation window, once Simulation has made it: a top-level window of
// its own, since neither window is the other's parent. There is never more
// than one.
rondelayadv::Form2 *TestMonkeyRondelayAdv::form2() const
{
    rondelayadv::Form2 *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<rondelayadv::Form2 *>(window)) {
            if (found)
                QTest::qFail("two simulation windows", __FILE__, __LINE__);
            found = form;
        }
    }
    return found;
}

// A click on the box, the caret to the end (the list boxes) or the whole
// text selected (the count boxes), then the text typed.
void TestMonkeyRondelayAdv::typeInto(monkey::Monkey &monkey, QWidget *box, const QString &typed)
{
    monkey.click(box->window(), monkey.pointOn(box));
    if (qobject_cast<QLineEdit *>(box))
        monkey.key(box->window(), Qt::Key_A, Qt::ControlModifier);
    else
        monkey.key(box->window(), Qt::Key_End, Qt::ControlModifier);
    monkey.type(box->window(), typed);
}

void TestMonkeyRondelayAdv::randomUse()
{
    monkey::Monkey monkey(20240602, 20000);
    start();
    const QStringList mainControls = {"cmdRoll", "cmdRoll", "cmdRoll", "Option1(0)", "Option1(1)", "txtINP",
                                      "txtOP",   "Command2", "Command3", "Label1", "Label2", "Label3",
                                      "Label4",  "Frame1",  "Image1"};
    const QStringList batchControls = {"cmdRoll", "cmdRoll", "cmdRoll", "Command2", "txtINP",
                                       "txtOP",   "Text1",   "Check1",  "Label1",   "Label4"};
    const QList<Qt::Key> keys = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                                 Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_A, Qt::Key_E,
                                 Qt::Key_1, Qt::Key_5, Qt::Key_Minus, Qt::Key_Period};
    qsizetype widgetsWithout = monkey::windowWidgets();
    qsizetype widgetsWith = -1;
    long rolls = 0, batches = 0, restarts = 0;

    const qint64 memoryAtStart = monkey::residentBytes();
    for (long event = 0; event < monkey.events(); ++event) {
        if (event % 1000 == 999)
            MONKEY_VERIFY(monkey, monkey::memoryBounded(memoryAtStart, monkey::charactersInBoxes(), restarts),
                          "memory grew beyond what the boxes hold");
        rondelayadv::Form2 *batchWindow = form2();
        const bool batchShown = batchWindow && batchWindow->isVisible();
        const QString listBefore = listText(m_form1.get());
        const QString labelBefore = get<QLabel>(m_form1.get(), "Label1")->text();
        const die::PipModel boardBefore = get<die::PipBoard>(m_form1.get(), "Image1")->model();
        const bool optionChosenBefore = get<QAbstractButton>(m_form1.get(), "Option1(0)")->isChecked()
                                        || get<QAbstractButton>(m_form1.get(), "Option1(1)")->isChecked();
        const long mainCount = mainRollCount(m_form1.get());
        const QString batchListBefore = batchWindow ? listText(batchWindow) : QString();
        const QString reportBefore = batchWindow ? get<textbox::TextBox>(batchWindow, "Text1")->text() : QString();
        const long batchCount = batchWindow ? batchRollCount(batchWindow) : 0;
        const int endsBefore = die::endProgramCount();
        m_mainRolls = m_clears = m_simulations = m_batches = m_batchClears = 0;
        if (batchWindow && !batchWindow->property("monkeyWatched").toBool()) {
            batchWindow->setProperty("monkeyWatched", true);
            connect(get<QPushButton>(batchWindow, "cmdRoll"), &QPushButton::clicked, this, [this] { ++m_batches; });
            connect(get<QPushButton>(batchWindow, "Command2"), &QPushButton::clicked, this, [this] { ++m_batchClears; });
        }

        // The event, in one of the windows on screen.
        QWidget *window = batchShown && monkey.oneIn(2) ? static_cast<QWidget *>(batchWindow) : m_form1.get();
        const QStringList &controls = window == m_form1.get() ? mainControls : batchControls;
        bool mayEnd = false;
        QWidget *typedInto = nullptr; // the box that got `typed` at its end
        QString typed;
        QWidget *edited = nullptr; // a list box a key may have changed anywhere
        const int action = monkey.below(1000);
        if (action < 200) {
            const Qt::Key key = monkey.oneIn(400) ? Qt::Key_Escape : monkey.pick(keys);
            mayEnd = key == Qt::Key_Escape;
            edited = qobject_cast<textbox::TextBox *>(window->focusWidget());
            monkey.key(window, key);
        } else if (action < 300) {
            const QStringList boxes = window == m_form1.get() ? QStringList{"txtINP", "txtOP"}
                                                              : QStringList{"txtINP", "txtOP", "Text1"};
            typedInto = get(window, monkey.pick(boxes));
            typed = monkey.text();
            typeInto(monkey, typedInto, typed);
        } else if (action < 301) {
            mayEnd = window == m_form1.get(); // the simulation window only hides
            monkey.closeRequest(window);
        } else {
            QPoint point;
            if (action < 302)
                point = monkey.pointOn(get(window, "cmdEnd"));
            else if (action < 900)
                point = monkey.pointOn(get(window, monkey.pick(controls)));
            else
                point = monkey.pointIn(window);
            QWidget *under = window->childAt(point);
            mayEnd = under && under->objectName() == u"cmdEnd";
            monkey.click(window, point);
        }
        if (event % 16 == 0)
            QCoreApplication::processEvents();

        // Exit, Esc and the main window's close request end the program.
        const int ends = die::endProgramCount() - endsBefore;
        MONKEY_VERIFY(monkey, ends == 0 || (ends == 1 && mayEnd), "the program ended without Exit, Esc or a close request");
        if (ends == 1) {
            for (QWidget *top : QApplication::topLevelWidgets())
                MONKEY_VERIFY(monkey, !top->isVisible(), "a window stayed on screen after the program ended");
            ++restarts;
            start();
            MONKEY_VERIFY(monkey, listText(m_form1.get()).isEmpty() && form2() == nullptr,
                          "the program did not start afresh");
            continue;
        }

        // The main window.
        QWidget *form1 = m_form1.get();
        const QString list = listText(form1);
        const QString label = get<QLabel>(form1, "Label1")->text();
        const auto &board = get<die::PipBoard>(form1, "Image1")->model();
        std::array<long, 6> added{};
        if (m_clears > 0) {
            MONKEY_VERIFY(monkey, list.isEmpty(), "Clear List left text in the list");
        } else if (typedInto == get(form1, "txtOP")) {
            MONKEY_VERIFY(monkey, list == listBefore + typed, "the list is not what was there plus what was typed");
        } else if (edited == get(form1, "txtOP")) {
            // A key typed into the list: whatever it did, it rolled nothing.
        } else {
            const long expected = m_mainRolls > 0 ? mainCount : 0;
            MONKEY_VERIFY(monkey, extendedByRolls(listBefore, list, expected, added),
                          "the list did not grow by one space-digit pair a roll");
            if (expected > 0) {
                ++rolls;
                MONKEY_VERIFY(monkey, label == list.right(2), "Label1 does not show the last value of the list");
            }
        }
        if (m_mainRolls > 0)
            MONKEY_VERIFY(monkey, form1->focusWidget() == get(form1, "cmdTab"), "Roll left the focus off cmdTab");
        if (label != labelBefore || !(board == boardBefore))
            MONKEY_VERIFY(monkey, m_mainRolls > 0 && mainCount > 0, "the value or the pips changed without a roll");
        die::PipModel expectedBoard;
        expectedBoard.ClearPips();
        if (!label.isEmpty())
            expectedBoard.ShowFace(die::FaceValue(label[1].digitValue()));
        MONKEY_VERIFY(monkey, board == expectedBoard, "the pips do not show the value in Label1");
        const bool option0 = get<QAbstractButton>(form1, "Option1(0)")->isChecked();
        const bool option1 = get<QAbstractButton>(form1, "Option1(1)")->isChecked();
        MONKEY_VERIFY(monkey, !(option0 && option1), "both option buttons are selected");
        MONKEY_VERIFY(monkey, !optionChosenBefore || option0 || option1, "the option selection went back to neither");

        // The simulation window.
        rondelayadv::Form2 *batchAfter = form2();
        if (m_simulations > 0)
            MONKEY_VERIFY(monkey, batchAfter && batchAfter->isVisible(), "Simulation did not show the simulation window");
        MONKEY_VERIFY(monkey, !batchWindow || batchAfter == batchWindow, "a second simulation window appeared");
        if (batchWindow) {
            const QString batchList = listText(batchWindow);
            const QString report = get<textbox::TextBox>(batchWindow, "Text1")->text();
            if (m_batchClears > 0) {
                MONKEY_VERIFY(monkey, batchList.isEmpty() && report.isEmpty(), "Clear List left text behind");
                MONKEY_VERIFY(monkey, batchWindow->focusWidget() == get(batchWindow, "cmdTab"),
                              "Clear List left the focus off cmdTab");
            } else if (m_batches > 0) {
                ++batches;
                std::array<long, 6> counts{};
                MONKEY_VERIFY(monkey, extendedByRolls(batchListBefore, batchList, batchCount, counts),
                              "the batch did not add one space-digit pair a roll");
                QString lines;
                for (int face = 1; face <= 6; ++face)
                    lines += QStringLiteral("\r\n") + die::NumberToText(face) + QStringLiteral(" - ")
                             + die::NumberToText(double(counts[std::size_t(face - 1)]));
                MONKEY_VERIFY(monkey, report == reportBefore + lines,
                              "the report's six lines are not the counts of the batch's rolls");
                MONKEY_VERIFY(monkey, batchWindow->focusWidget() == get(batchWindow, "cmdTab"),
                              "Roll left the focus off cmdTab");
                MONKEY_VERIFY(monkey, batchWindow->cursor().shape() == Qt::ArrowCursor, "the busy cursor stayed");
            } else {
                const auto typedAtEnd = [&](const char *box) {
                    return typedInto == get(batchWindow, box) ? typed : QString();
                };
                if (edited != get(batchWindow, "txtOP"))
                    MONKEY_VERIFY(monkey, batchList == batchListBefore + typedAtEnd("txtOP"),
                                  "the simulation list changed other than by typing");
                if (edited != get(batchWindow, "Text1"))
                    MONKEY_VERIFY(monkey, report == reportBefore + typedAtEnd("Text1"),
                                  "the report changed other than by typing");
            }
        }

        // No widget piles up: the count depends only on which windows exist.
        qsizetype &widgets = batchAfter ? widgetsWith : widgetsWithout;
        if (widgets < 0)
            widgets = monkey::windowWidgets();
        MONKEY_VERIFY(monkey, monkey::windowWidgets() == widgets, "the count of live widgets grew");

        // Keep the counts small enough for tens of thousands of events.
        if (mainRollCount(form1) > kMonkeyMaxRolls)
            typeInto(monkey, get(form1, "txtINP"), QString::number(monkey.below(20)));
        if (batchAfter && batchRollCount(batchAfter) > kMonkeyMaxRolls)
            typeInto(monkey, get(batchAfter, "txtINP"), QString::number(monkey.below(200)));
    }
    qInfo("monkey: %ld events sent, %ld rolling clicks in the main window, %ld batches, %ld restarts", monkey.sent(),
          rolls, batches, restarts);
}

QTEST_MAIN(TestMonkeyRondelayAdv)
#include "tst_monkey_rondelay_adv.moc"
