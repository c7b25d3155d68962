// The fairness entries in the simulation window: the report box's context
// menu keeps its standard entries and gains "Fairness…" and "Copy as CSV",
// which follow the last batch, and the list's gains "Fairness…" for the
// whole list; and nothing the window shows or does changes
// while the fairness window is opened, updated or closed.

#include "contextmenu.h"
#include "fairnessactions.h"
#include "fairnesstest.h"
#include "fairnesswindow.h"
#include "fonts.h"
#include "form2.h"
#include "program.h"
#include "textbox.h"
#include "windowtest.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using windowtest::control;

namespace {

// The report lines a batch with these counts adds: CR LF, the face, " - "
// and the count, each number after a space.
QString reportLines(const std::array<double, 6> &counts)
{
    QString lines;
    for (int face = 1; face <= 6; ++face)
        lines += QStringLiteral("\r\n %1 -  %2").arg(face).arg(qint64(counts.at(face - 1)));
    return lines;
}

QStringList shownCounts(const QWidget *fairnessWindow)
{
    const auto *table = fairnessWindow->findChild<QTableWidget *>(QStringLiteral("shares"));
    QStringList counts;
    for (int row = 0; table && row < 6; ++row)
        counts << table->item(row, 0)->text();
    return counts;
}

QStringList asText(const std::array<double, 6> &counts)
{
    QStringList texts;
    for (double count : counts)
        texts << QString::number(qint64(count));
    return texts;
}

} // namespace

class TestFairnessInSimulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        die::installFontSubstitutions();
    }
    void init();
    void cleanup();

    void menuHoldsStandardAndFairnessEntries();
    void fairnessWindowChangesNothing();
    void keysInTheFairnessWindowStayThere();
    void copyAsCsvTakesTheLastBatch();

private:
    void roll(const QString &count);
    fairness::FairnessWindow *openFairness();

    std::unique_ptr<rondelayadv::Form2> m_form;
    textbox::TextBox *m_report = nullptr;
    textbox::TextBox *m_list = nullptr;
};

void TestFairnessInSimulation::init()
{
    m_form = std::make_unique<rondelayadv::Form2>();
    m_form->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_report = control<textbox::TextBox>(m_form.get(), "Text1");
    m_list = control<textbox::TextBox>(m_form.get(), "txtOP");
}

void TestFairnessInSimulation::cleanup()
{
    m_form.reset();
}

void TestFairnessInSimulation::roll(const QString &count)
{
    control<QLineEdit>(m_form.get(), "txtINP")->setText(count);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "cmdRoll"), Qt::LeftButton);
}

fairness::FairnessWindow *TestFairnessInSimulation::openFairness()
{
    contextmenu::open(m_report, QStringLiteral("Fairness…"));
    auto *entries = m_form->findChild<fairness::FairnessActions *>();
    fairness::FairnessWindow *window = entries ? entries->window() : nullptr;
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestFairnessInSimulation::menuHoldsStandardAndFairnessEntries()
{
    QList<contextmenu::Entry> entries = contextmenu::open(m_report);
    const int fairnessAt = contextmenu::indexOf(entries, QStringLiteral("Fairness…"));
    const int copyAt = contextmenu::indexOf(entries, QStringLiteral("Copy as CSV"));
    QVERIFY(fairnessAt >= 0);
    QVERIFY(copyAt >= 0);
    for (const char *standard : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}) {
        const int at = contextmenu::indexOf(entries, QLatin1String(standard));
        QVERIFY2(at >= 0, standard);
        QVERIFY2(at < fairnessAt && at < copyAt, standard); // the new entries follow the standard ones
    }
    QVERIFY(entries.at(fairnessAt).enabled);
    QVERIFY(!entries.at(copyAt).enabled); // no batch yet

    // The menu key shows the same menu.
    const QList<contextmenu::Entry> fromKeyboard = contextmenu::open(m_report, {}, QContextMenuEvent::Keyboard);
    QCOMPARE(contextmenu::indexOf(fromKeyboard, QStringLiteral("Fairness…")), fairnessAt);
    QCOMPARE(contextmenu::indexOf(fromKeyboard, QStringLiteral("Select All")), contextmenu::indexOf(entries, QStringLiteral("Select All")));

    roll(QStringLiteral("40"));
    entries = contextmenu::open(m_report);
    QVERIFY(entries.value(contextmenu::indexOf(entries, QStringLiteral("Copy as CSV"))).enabled);

    // The list's menu: the standard entries, then "Fairness…" for the list,
    // by mouse and by the menu key.
    const QStringList listMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All", "Fairness…"};
    QCOMPARE(contextmenu::texts(contextmenu::open(m_list)), listMenu);
    QCOMPARE(contextmenu::texts(contextmenu::open(m_list, {}, QContextMenuEvent::Keyboard)), listMenu);
}

void TestFairnessInSimulation::fairnessWindowChangesNothing()
{
    QWidget *focusSink = control<QPushButton>(m_form.get(), "cmdTab");

    // Opened before any batch: it says so, and the window is as it was.
    fairness::FairnessWindow *window = openFairness();
    QVERIFY(window);
    QVERIFY(fairnesstest::showsNoBatch(*window));
    QCOMPARE(m_report->text(), QString());
    QCOMPARE(m_list->text(), QString());

    // Updated by a batch while open: the report and the list are exactly
    // what the batch alone gives.
    roll(QStringLiteral("600"));
    const std::array<double, 6> first = m_form->counts();
    QCOMPARE(m_report->text(), reportLines(first));
    QCOMPARE(m_list->text().size(), 2 * 600);
    QCOMPARE(shownCounts(window), asText(first));
    QCOMPARE(m_form->focusWidget(), focusSink);

    const QString reportBefore = m_report->text();
    const QString listBefore = m_list->text();
    roll(QStringLiteral("32767"));
    const std::array<double, 6> second = m_form->counts();
    QCOMPARE(m_report->text(), reportBefore + reportLines(second));
    QCOMPARE(m_list->text().size(), listBefore.size() + 2 * 32767);
    QVERIFY(m_list->text().startsWith(listBefore));
    QCOMPARE(shownCounts(window), asText(second));

    // Closed and opened again: nothing moves.
    const QString report = m_report->text();
    const QString list = m_list->text();
    window->close();
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(m_report->text(), report);
    QCOMPARE(m_list->text(), list);
    QCOMPARE(m_form->counts(), second);
    QCOMPARE(openFairness(), window);
    QCOMPARE(shownCounts(window), asText(second));
    QCOMPARE(m_report->text(), report);
    QCOMPARE(m_list->text(), list);
    QCOMPARE(m_form->focusWidget(), focusSink);
    QVERIFY(m_form->isVisible());

    // Clear List empties both boxes as always, and the open window says
    // there is no batch.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "Command2"), Qt::LeftButton);
    QCOMPARE(m_report->text(), QString());
    QCOMPARE(m_list->text(), QString());
    QCOMPARE(m_form->counts(), second); // Clear List keeps the tally
    QVERIFY(fairnesstest::showsNoBatch(*window));
}

void TestFairnessInSimulation::keysInTheFairnessWindowStayThere()
{
    roll(QStringLiteral("100"));
    const QString report = m_report->text();
    fairness::FairnessWindow *window = openFairness();
    QVERIFY(window);
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());

    // Enter would roll and Esc would end the program in the simulation window.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(m_report->text(), report);
    QCOMPARE(die::endProgramCount(), 0);
    QVERIFY(m_form->isVisible());
}

void TestFairnessInSimulation::copyAsCsvTakesTheLastBatch()
{
    roll(QStringLiteral("30"));
    roll(QStringLiteral("60"));
    const std::array<double, 6> last = m_form->counts();
    const QString report = m_report->text();
    QApplication::clipboard()->clear();

    contextmenu::open(m_report, QStringLiteral("Copy as CSV"));
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("face,count,expected,share"));
    for (int face = 1; face <= 6; ++face) {
        const QStringList fields = lines.value(face).split(QLatin1Char(','));
        QCOMPARE(fields.value(0), QString::number(face));
        QCOMPARE(fields.value(1), QString::number(qint64(last.at(face - 1))));
        QCOMPARE(fields.value(2), QStringLiteral("10.000000"));
    }
    QCOMPARE(m_report->text(), report);

    // After Clear List there is nothing to copy.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "Command2"), Qt::LeftButton);
    const QList<contextmenu::Entry> entries = contextmenu::open(m_report);
    QVERIFY(!entries.value(contextmenu::indexOf(entries, QStringLiteral("Copy as CSV"))).enabled);
}

QTEST_MAIN(TestFairnessInSimulation)
#include "tst_fairness_simulation.moc"
