// The report box's two fairness entries: which batch they act on, the one
// fairness window they open, and what reaches the clipboard.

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

// Reads the label's text at the moment of the call, so call it again after each change. A window
// without the label gives an empty string, and the comparison fails without a null pointer being
// followed.
QString verdictOf(const QWidget *window)
{
    const auto *label = window->findChild<QLabel *>(QStringLiteral("verdict"));
    return label ? label->text() : QString();
}

} // namespace

// Each test builds its own FairnessActions, so batches don't carry over. The clipboard is shared
// by the whole application, which is why the tests that read it first put something known there.
class TestFairnessActions : public QObject
{
    Q_OBJECT

private slots:
    void entries();
    void copyTakesTheLastBatch();
    void copyWithoutBatchIsHarmless();
    void oneIndependentWindow();
    void openWindowFollowsBatches();
    void reopenedWindowShowsTheLatestBatch();
};

void TestFairnessActions::entries()
{
    FairnessActions actions;
    QCOMPARE(actions.fairnessAction()->text(), QStringLiteral("Fairness…"));
    QCOMPARE(actions.copyCsvAction()->text(), QStringLiteral("Copy as CSV"));
    QVERIFY(actions.fairnessAction()->isEnabled()); // says "no batch" when there is none
    QVERIFY(!actions.copyCsvAction()->isEnabled());
    QVERIFY(!actions.window()); // made only when first asked for

    // The list's entry, for a host that gives its list.
    QCOMPARE(actions.listFairnessAction()->text(), QStringLiteral("Fairness…"));
    QVERIFY(!actions.listFairnessAction()->isEnabled());
    // The list comes as a function to call, not as a text. Supplying it is enough to enable the
    // entry, with no batch rolled.
    actions.setList([] { return QStringLiteral(" 1 2"); });
    QVERIFY(actions.listFairnessAction()->isEnabled());
}

void TestFairnessActions::copyTakesTheLastBatch()
{
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    QVERIFY(actions.copyCsvAction()->isEnabled());
    actions.copyCsvAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kFirstCsv);

    // The new batch replaces the old one and is not added to it: face 1 must read 20, not 21.
    actions.batchRolled(kSecondBatch);
    actions.copyCsvAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kSecondCsv);
}

void TestFairnessActions::copyWithoutBatchIsHarmless()
{
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    // Clearing the list also forgets the batch, which disables the copy entry again.
    actions.listCleared();
    QVERIFY(!actions.lastBatch());
    QVERIFY(!actions.copyCsvAction()->isEnabled());

    // A marker text: if copyCsv() wrote anything at all, even an empty string, the comparison
    // below would fail.
    QApplication::clipboard()->setText(QStringLiteral("left alone"));
    // Called directly because triggering a disabled QAction does nothing, which would leave the
    // function's own check for a batch untested.
    actions.copyCsv(); // even when called past the disabled entry
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("left alone"));
}

void TestFairnessActions::oneIndependentWindow()
{
    QWidget host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Owned by the host, which deletes it at the end of the test. The fairness window gets no such
    // parent, as checked below.
    auto *actions = new FairnessActions(&host);

    actions->fairnessAction()->trigger();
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
    actions->fairnessAction()->trigger();
    QCOMPARE(actions->window(), window);
    // Closing may only hide the window. The same pointer is used again after this, so the window
    // has to outlive its closing.
    window->close();
    QTRY_VERIFY(!window->isVisible());
    actions->fairnessAction()->trigger();
    QCOMPARE(actions->window(), window);
    QTRY_VERIFY(window->isVisible());
}

void TestFairnessActions::openWindowFollowsBatches()
{
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    actions.fairnessAction()->trigger();
    QWidget *window = actions.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The squared differences from 5 add up to 130, and 130 / 5 gives a chi-square of 26; with 5
    // degrees of freedom that is p = 8.9e-05.
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 8.9e-05 (tested at the 0.01 level)"));

    // The entry is not triggered again: the open window has to follow the new batch by itself.
    // Here chi-square is 190 / 10 = 19, hence p = 0.0019.
    actions.batchRolled(kSecondBatch);
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));

    actions.listCleared();
    QVERIFY(fairnesstest::showsNoBatch(*window));
}

void TestFairnessActions::reopenedWindowShowsTheLatestBatch()
{
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    actions.fairnessAction()->trigger();
    QWidget *window = actions.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    QTRY_VERIFY(!window->isVisible());

    // This batch arrives while the window is hidden. When shown again, the window must not still
    // hold the first batch's verdict.
    actions.batchRolled(kSecondBatch);
    actions.fairnessAction()->trigger();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));
}

QTEST_MAIN(TestFairnessActions)
#include "tst_fairness_actions.moc"
