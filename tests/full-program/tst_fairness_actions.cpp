// The fairness entries a host offers: one "Fairness…" for each of its
// scopes and "Copy as CSV" with the last batch, which batch they act on,
// the one fairness window they open, and what reaches the clipboard.

#include "fairnessactions.h"
#include "fairnesstest.h"
#include "fairnesswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

using fairness::FaceCounts;
using fairness::FairnessActions;
using fairness::Scope;

Q_DECLARE_METATYPE(fairness::Scope)

namespace {

// 30 rolls, so each face is expected 30 / 6 = 5 times, and face 1's share is 1 / 30 = 0.033333.
const FaceCounts kFirstBatch{1, 2, 3, 4, 5, 15};
const QString kFirstCsv = QStringLiteral("face,count,expected,share\r\n"
                                         "1,1,5.000000,0.033333\r\n"
                                         "2,2,5.000000,0.066667\r\n"
                                         "3,3,5.000000,0.100000\r\n"
                                         "4,4,5.000000,0.133333\r\n"
                                         "5,5,5.000000,0.166667\r\n"
                                         "6,15,5.000000,0.500000\r\n");
// 60 rolls, so 10 are expected of each face. The total differs from the first batch's, so every
// row of the CSV tells the two apart except in the count of face 6, which is 15 in both.
const FaceCounts kSecondBatch{20, 4, 8, 7, 6, 15};
const QString kSecondCsv = QStringLiteral("face,count,expected,share\r\n"
                                          "1,20,10.000000,0.333333\r\n"
                                          "2,4,10.000000,0.066667\r\n"
                                          "3,8,10.000000,0.133333\r\n"
                                          "4,7,10.000000,0.116667\r\n"
                                          "5,6,10.000000,0.100000\r\n"
                                          "6,15,10.000000,0.250000\r\n");

// The entries of a host that offers the last batch alone.
struct BatchEntries : FairnessActions
{
    explicit BatchEntries(QObject *parent = nullptr) : FairnessActions({Scope::LastBatch}, {}, parent) {}
    QAction *fairness() const { return fairnessAction(Scope::LastBatch); }
};

// Reads the label's text at the moment of the call, so call it again after each change. A window
// without the label gives an empty string, and the comparison fails without a null pointer being
// followed.
QString verdictOf(const QWidget *window)
{
    const auto *label = window->findChild<QLabel *>(QStringLiteral("verdict"));
    return label ? label->text() : QString();
}

} // namespace

class TestFairnessActions : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void eachEntryOpensItsScope();
    void copyTakesTheLastBatch();
    void copyWithoutBatchIsHarmless();
    void oneIndependentWindow();
    void openWindowFollowsBatches();
    void reopenedWindowShowsTheLatestBatch();
};

void TestFairnessActions::entries_data()
{
    QTest::addColumn<QList<Scope>>("scopes");
    QTest::newRow("the simulation window") << QList<Scope>{Scope::LastBatch, Scope::SimulationList};
    QTest::newRow("the main window") << QList<Scope>{Scope::MainList};
    QTest::newRow("a batch alone") << QList<Scope>{Scope::LastBatch};
}

// A "Fairness…" for each scope offered and none for the others; "Copy as
// CSV" with the last batch alone, off until a batch has been rolled.
void TestFairnessActions::entries()
{
    QFETCH(QList<Scope>, scopes);
    FairnessActions actions(scopes, [] { return QStringLiteral(" 1 2"); });
    for (Scope scope : {Scope::LastBatch, Scope::SimulationList, Scope::MainList}) {
        QAction *entry = actions.fairnessAction(scope);
        QCOMPARE(entry != nullptr, scopes.contains(scope));
        if (entry) {
            QCOMPARE(entry->text(), QStringLiteral("Fairness…"));
            QVERIFY(entry->isEnabled()); // says "nothing to judge" when there is nothing
        }
    }
    QCOMPARE(actions.copyCsvAction() != nullptr, scopes.contains(Scope::LastBatch));
    if (QAction *copy = actions.copyCsvAction()) {
        QCOMPARE(copy->text(), QStringLiteral("Copy as CSV"));
        QVERIFY(!copy->isEnabled());
        actions.batchRolled(kFirstBatch);
        QVERIFY(copy->isEnabled());
    }
    QVERIFY(!actions.window()); // made only when first asked for
}

// One window offers the host's scopes; each entry opens it on its own, and
// the window reads a list scope from the host's list.
void TestFairnessActions::eachEntryOpensItsScope()
{
    FairnessActions actions({Scope::LastBatch, Scope::SimulationList}, [] { return QStringLiteral(" 1 2 3"); });
    actions.batchRolled(kFirstBatch);
    actions.fairnessAction(Scope::SimulationList)->trigger();
    QWidget *window = actions.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Fairness of the simulation list"));
    QCOMPARE(fairnesstest::labelText(*window, "scope"), QStringLiteral("Scope: every value in the simulation window's list, 3 rolls"));

    actions.fairnessAction(Scope::LastBatch)->trigger();
    QCOMPARE(actions.window(), window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Fairness of the last batch"));
    QCOMPARE(fairnesstest::labelText(*window, "scope"), QStringLiteral("Scope: the last batch, 30 rolls"));
}

void TestFairnessActions::copyTakesTheLastBatch()
{
    BatchEntries actions;
    actions.batchRolled(kFirstBatch);
    QVERIFY(actions.copyCsvAction()->isEnabled());
    actions.copyCsvAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kFirstCsv);

    actions.batchRolled(kSecondBatch);
    actions.copyCsvAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kSecondCsv);
}

void TestFairnessActions::copyWithoutBatchIsHarmless()
{
    BatchEntries actions;
    actions.batchRolled(kFirstBatch);
    actions.listCleared();
    QVERIFY(!actions.lastBatch());
    QVERIFY(!actions.copyCsvAction()->isEnabled());

    QApplication::clipboard()->setText(QStringLiteral("left alone"));
    actions.copyCsv(); // even when called past the disabled entry
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("left alone"));
}

void TestFairnessActions::oneIndependentWindow()
{
    QWidget host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *actions = new BatchEntries(&host);

    actions->fairness()->trigger();
    QWidget *window = actions->window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(fairnesstest::showsNoBatch(*window));
    // Its own top-level window: no parent that it would be tied to, not modal,
    // and the host takes input while it is open.
    QVERIFY(!window->parentWidget());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(host.isEnabled());

    // Asking again raises the same window, also after it was closed.
    actions->fairness()->trigger();
    QCOMPARE(actions->window(), window);
    window->close();
    QTRY_VERIFY(!window->isVisible());
    actions->fairness()->trigger();
    QCOMPARE(actions->window(), window);
    QTRY_VERIFY(window->isVisible());
}

void TestFairnessActions::openWindowFollowsBatches()
{
    BatchEntries actions;
    actions.batchRolled(kFirstBatch);
    actions.fairness()->trigger();
    QWidget *window = actions.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 8.9e-05 (tested at the 0.01 level)"));

    actions.batchRolled(kSecondBatch);
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));

    actions.listCleared();
    QVERIFY(fairnesstest::showsNoBatch(*window));
}

void TestFairnessActions::reopenedWindowShowsTheLatestBatch()
{
    BatchEntries actions;
    actions.batchRolled(kFirstBatch);
    actions.fairness()->trigger();
    QWidget *window = actions.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    QTRY_VERIFY(!window->isVisible());

    actions.batchRolled(kSecondBatch);
    actions.fairness()->trigger();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));
}

QTEST_MAIN(TestFairnessActions)
#include "tst_fairness_actions.moc"
