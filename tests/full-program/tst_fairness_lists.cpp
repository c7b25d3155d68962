// The whole lists as fairness scopes, in the real windows: the main
// window's list gains "Fairness…" after its standard entries, and the
// simulation window's fairness window offers its whole list. Both judge the
// values rolled into the list, not the text typed around them, follow the
// list while open, and change nothing the two windows show or do.

#include "contextmenu.h"
#include "fairnessactions.h"
#include "fairnesstest.h"
#include "fairnesswindow.h"
#include "fonts.h"
#include "form1.h"
#include "form2.h"
#include "program.h"
#include "textbox.h"
#include "windowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using fairnesstest::labelText;
using windowtest::control;

namespace {

const QStringList kStandardEntries{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

QString runsResult(const QWidget *window)
{
    const auto *table = window->findChild<QTableWidget *>(QStringLiteral("tests"));
    return table ? table->item(2, 3)->text() : QString();
}

// The window's widgets by name, to see that nothing joins or leaves them.
QStringList widgetNames(const QWidget *window)
{
    QStringList names;
    for (const QWidget *child : window->findChildren<QWidget *>())
        names << child->objectName() + (child->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
    return names;
}

} // namespace

class TestFairnessLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        die::installFontSubstitutions();
    }
    void cleanup();

    void mainListMenu();
    void mainListFairness();
    void mainWindowUnchanged();
    void simulationWholeList();
    void simulationListEntry();
    void lastBatchOrderFromTheList();

private:
    void rollInMain(const QString &count);
    void rollInSimulation(const QString &count);
    fairness::FairnessWindow *openMainFairness();
    fairness::FairnessWindow *openSimulationFairness(const char *box = "Text1");

    std::unique_ptr<rondelayadv::Form1> m_main;
    std::unique_ptr<rondelayadv::Form2> m_simulation;
};

void TestFairnessLists::cleanup()
{
    m_main.reset();
    m_simulation.reset();
}

void TestFairnessLists::rollInMain(const QString &count)
{
    if (!m_main) {
        m_main = std::make_unique<rondelayadv::Form1>();
        m_main->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    QTest::mouseClick(control<QRadioButton>(m_main.get(), "Option1(1)"), Qt::LeftButton, {}, QPoint(8, 15));
    control<QLineEdit>(m_main.get(), "txtINP")->setText(count);
    QTest::mouseClick(control<QPushButton>(m_main.get(), "cmdRoll"), Qt::LeftButton);
}

void TestFairnessLists::rollInSimulation(const QString &count)
{
    if (!m_simulation) {
        m_simulation = std::make_unique<rondelayadv::Form2>();
        m_simulation->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(m_simulation.get()));
    }
    control<QLineEdit>(m_simulation.get(), "txtINP")->setText(count);
    QTest::mouseClick(control<QPushButton>(m_simulation.get(), "cmdRoll"), Qt::LeftButton);
}

fairness::FairnessWindow *TestFairnessLists::openMainFairness()
{
    contextmenu::open(control<textbox::TextBox>(m_main.get(), "txtOP"), QStringLiteral("Fairness…"));
    auto *entry = m_main->findChild<fairness::FairnessActions *>();
    fairness::FairnessWindow *window = entry ? entry->window() : nullptr;
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// "Fairness…" from the report's menu, or from the list's.
fairness::FairnessWindow *TestFairnessLists::openSimulationFairness(const char *box)
{
    contextmenu::open(control<textbox::TextBox>(m_simulation.get(), box), QStringLiteral("Fairness…"));
    auto *entries = m_simulation->findChild<fairness::FairnessActions *>();
    fairness::FairnessWindow *window = entries ? entries->window() : nullptr;
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestFairnessLists::mainListMenu()
{
    rollInMain(QStringLiteral("3"));
    auto *list = control<textbox::TextBox>(m_main.get(), "txtOP");
    // The standard entries as they were, then the one new entry.
    QCOMPARE(contextmenu::texts(contextmenu::open(list)), kStandardEntries + QStringList{"Fairness…"});
    QCOMPARE(contextmenu::texts(contextmenu::open(list, {}, QContextMenuEvent::Keyboard)),
             kStandardEntries + QStringList{"Fairness…"});
}

void TestFairnessLists::mainListFairness()
{
    rollInMain(QStringLiteral("100"));
    auto *list = control<textbox::TextBox>(m_main.get(), "txtOP");
    fairness::FairnessWindow *window = openMainFairness();
    QVERIFY(window);
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowTitle(), QStringLiteral("Fairness of the main list"));
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the main window's list, 100 rolls"));

    // Typed text does not count; the values rolled after it do, once the
    // list has settled.
    list->append(QStringLiteral(" typed 12 words"));
    rollInMain(QStringLiteral("50"));
    QTRY_COMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the main window's list, 150 rolls"));

    // Closed, the window does not follow; opened again it reads the list.
    window->close();
    QTest::mouseClick(control<QPushButton>(m_main.get(), "Command2"), Qt::LeftButton);
    QCOMPARE(openMainFairness(), window);
    QCOMPARE(labelText(*window, "message"), QStringLiteral("Nothing to judge yet: the main window's list holds no rolled values. Roll, and the list is judged here."));
    rollInMain(QStringLiteral("31"));
    QTRY_COMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the main window's list, 31 rolls"));
    QVERIFY(!runsResult(window).startsWith(QStringLiteral("not judged")));
}

void TestFairnessLists::mainWindowUnchanged()
{
    rollInMain(QStringLiteral("40"));
    QWidget *focus = m_main->focusWidget();
    QCOMPARE(focus, control<QPushButton>(m_main.get(), "cmdTab"));
    const QString list = control<textbox::TextBox>(m_main.get(), "txtOP")->text();
    const QString value = control<QLabel>(m_main.get(), "Label1")->text();
    const QStringList widgets = widgetNames(m_main.get());

    fairness::FairnessWindow *window = openMainFairness();
    QVERIFY(window);
    window->close();
    QTRY_VERIFY(!window->isVisible());

    QCOMPARE(control<textbox::TextBox>(m_main.get(), "txtOP")->text(), list);
    QVERIFY(windowtest::isRunOnList(list));
    QCOMPARE(control<QLabel>(m_main.get(), "Label1")->text(), value);
    QCOMPARE(widgetNames(m_main.get()), widgets);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("     Pipcaster by Orvandel"));
    QCOMPARE(die::endProgramCount(), 0);

    // The next roll goes on as ever: two more characters, value and list.
    rollInMain(QStringLiteral("1"));
    const QString after = control<textbox::TextBox>(m_main.get(), "txtOP")->text();
    QCOMPARE(after.size(), list.size() + 2);
    QVERIFY(after.startsWith(list));
    QCOMPARE(control<QLabel>(m_main.get(), "Label1")->text(), after.right(2));
    QCOMPARE(m_main->focusWidget(), focus);
}

void TestFairnessLists::simulationWholeList()
{
    rollInSimulation(QStringLiteral("40"));
    rollInSimulation(QStringLiteral("50"));
    auto *list = control<textbox::TextBox>(m_simulation.get(), "txtOP");
    auto *report = control<textbox::TextBox>(m_simulation.get(), "Text1");
    const QString reportBefore = report->text();

    fairness::FairnessWindow *window = openSimulationFairness();
    QVERIFY(window);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: the last batch, 50 rolls"));
    auto *chooser = window->findChild<QComboBox *>(QStringLiteral("scopeChooser"));
    QVERIFY(chooser && chooser->isVisible());
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(window->scope(), fairness::Scope::SimulationList);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 90 rolls"));

    // Typed text is ignored; a new batch joins at once.
    list->append(QStringLiteral(" notes 7"));
    rollInSimulation(QStringLiteral("30"));
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 120 rolls"));
    // An edit of the user's shows once the list settles.
    list->setText(list->text().left(2 * 90));
    QTRY_COMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 90 rolls"));

    // The report is what the three batches alone give; Clear List empties
    // both boxes and the window says the list holds nothing.
    QVERIFY(report->text().startsWith(reportBefore));
    QCOMPARE(report->text().count(QStringLiteral("\r\n")), 18);
    QTest::mouseClick(control<QPushButton>(m_simulation.get(), "Command2"), Qt::LeftButton);
    QCOMPARE(list->text(), QString());
    QCOMPARE(report->text(), QString());
    QCOMPARE(labelText(*window, "message"), QStringLiteral("Nothing to judge yet: the simulation window's list holds no rolled values. Roll a batch, and the list is judged here."));
    QCOMPARE(m_simulation->focusWidget(), control<QPushButton>(m_simulation.get(), "cmdTab"));
}

// The list's own "Fairness…" judges the whole list, in the one fairness
// window the report's entry opens on the last batch.
void TestFairnessLists::simulationListEntry()
{
    rollInSimulation(QStringLiteral("40"));
    rollInSimulation(QStringLiteral("50"));
    auto *list = control<textbox::TextBox>(m_simulation.get(), "txtOP");
    const QString listBefore = list->text();

    fairness::FairnessWindow *window = openSimulationFairness("txtOP");
    QVERIFY(window);
    QCOMPARE(window->scope(), fairness::Scope::SimulationList);
    QCOMPARE(window->windowTitle(), QStringLiteral("Fairness of the simulation list"));
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 90 rolls"));
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("scopeChooser"))->currentText(), QStringLiteral("Whole list"));
    QVERIFY(!runsResult(window).startsWith(QStringLiteral("not judged")));
    QCOMPARE(list->text(), listBefore);

    // The report's entry takes the same window back to the last batch, and
    // the list's to the whole list again, while it is open.
    QCOMPARE(openSimulationFairness(), window);
    QCOMPARE(window->scope(), fairness::Scope::LastBatch);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: the last batch, 50 rolls"));
    QCOMPARE(openSimulationFairness("txtOP"), window);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 90 rolls"));

    // Closed, then opened on a list rolled on meanwhile.
    window->close();
    rollInSimulation(QStringLiteral("30"));
    QCOMPARE(openSimulationFairness("txtOP"), window);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 120 rolls"));
}

void TestFairnessLists::lastBatchOrderFromTheList()
{
    // The batch's values are the list's last ones, typed text before them
    // or not, so its order is judged too.
    rollInSimulation(QStringLiteral("10"));
    control<textbox::TextBox>(m_simulation.get(), "txtOP")->append(QStringLiteral(" typed"));
    rollInSimulation(QStringLiteral("60"));
    auto *entries = m_simulation->findChild<fairness::FairnessActions *>();
    QVERIFY(entries && entries->lastBatchValues());
    QCOMPARE(entries->lastBatchValues()->size(), std::size_t(60));
    const QString list = control<textbox::TextBox>(m_simulation.get(), "txtOP")->text();
    QCOMPARE(fairness::listValues(list.right(120)), *entries->lastBatchValues());

    fairness::FairnessWindow *window = openSimulationFairness();
    QVERIFY(window);
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: the last batch, 60 rolls"));
    QVERIFY(!runsResult(window).startsWith(QStringLiteral("not judged")));

    // A batch of count 0 has no values, and says so by its counts alone.
    rollInSimulation(QStringLiteral("0"));
    QCOMPARE(labelText(*window, "scope"), QStringLiteral("Scope: the last batch, 0 rolls"));
}

QTEST_MAIN(TestFairnessLists)
#include "tst_fairness_lists.moc"
