// The report box's two fairness entries: which batch they act on, the one
// fairness window they open, and what reaches the clipboard. The windows
// come from the module the program loads, as in the program; a module that
// cannot be loaded is reported and leaves the host as it was.

#include "fairnessactions.h"
#include "moduleload.h"
#include "windowtest.h"
#include "fairnesstest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using fairness::FaceCounts;
using fairness::FairnessActions;

namespace {

// The tests feed batches to a FairnessActions object with batchRolled() and listCleared(), trigger
// its two actions and look at the clipboard, the window or the error message that results. The
// window comes from a module loaded at run time, so initTestCase() first makes sure that the
// module loads. The clipboard is shared by the whole process, so a test puts its own text there
// before it compares. The last test replaces the way the window is made, to load from a prepared
// temporary folder.
const FaceCounts kFirstBatch{1, 2, 3, 4, 5, 15};
// The 30 rolls give 30 / 6 = 5 expected of each face, and face 1 has the share 1 / 30 = 0.033333.
// Numbers have six decimals, and each line ends in CR LF, the last one included.
const QString kFirstCsv = QStringLiteral("face,count,expected,share\r\n"
                                         "1,1,5.000000,0.033333\r\n"
                                         "2,2,5.000000,0.066667\r\n"
                                         "3,3,5.000000,0.100000\r\n"
                                         "4,4,5.000000,0.133333\r\n"
                                         "5,5,5.000000,0.166667\r\n"
                                         "6,15,5.000000,0.500000\r\n");
const FaceCounts kSecondBatch{20, 4, 8, 7, 6, 15};
// Here 60 rolls give 10 expected of each face, so no line except the header matches the first
// batch's text, and a stale copy can't pass.
const QString kSecondCsv = QStringLiteral("face,count,expected,share\r\n"
                                          "1,20,10.000000,0.333333\r\n"
                                          "2,4,10.000000,0.066667\r\n"
                                          "3,8,10.000000,0.133333\r\n"
                                          "4,7,10.000000,0.116667\r\n"
                                          "5,6,10.000000,0.100000\r\n"
                                          "6,15,10.000000,0.250000\r\n");

// Reads the window through its QWidget base and the label's object name. A missing label gives an
// empty string, so the comparison fails instead of crashing; the window itself must not be null.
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
    void initTestCase();
    void entries();
    void copyTakesTheLastBatch();
    void copyWithoutBatchIsHarmless();
    void oneIndependentWindow();
    void openWindowFollowsBatches();
    void reopenedWindowShowsTheLatestBatch();
    void moduleThatCannotLoadIsReported_data();
    void moduleThatCannotLoadIsReported();
};

// Qt Test calls this slot before the others and skips them if it fails, so a module that can't be
// loaded shows up once, with its reason.
void TestFairnessActions::initTestCase()
{
    const QString failure = fairnesstest::moduleLoadFailure();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestFairnessActions::entries()
{
    FairnessActions actions;
    QCOMPARE(actions.fairnessAction()->text(), QStringLiteral("Fairness…"));
    QCOMPARE(actions.copyCsvAction()->text(), QStringLiteral("Copy as CSV"));
    QVERIFY(actions.fairnessAction()->isEnabled()); // says "no batch" when there is none
    QVERIFY(!actions.copyCsvAction()->isEnabled());
    QVERIFY(!actions.window()); // made only when first asked for
}

// Copies without ever opening the window, so the CSV must come from the batch the actions keep and
// not from anything on display.
void TestFairnessActions::copyTakesTheLastBatch()
{
    FairnessActions actions;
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
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    actions.listCleared();
    QVERIFY(!actions.lastBatch());
    QVERIFY(!actions.copyCsvAction()->isEnabled());

    // A known text goes in first, so that a copy of an empty or old batch would be noticed.
    QApplication::clipboard()->setText(QStringLiteral("left alone"));
    actions.copyCsv(); // even when called past the disabled entry
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("left alone"));
}

void TestFairnessActions::oneIndependentWindow()
{
    QWidget host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The host owns the actions and deletes them when it goes out of scope, so the test has no
    // delete of its own.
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
    // Closing has to hide the window, not destroy it: the same pointer is used and compared
    // afterwards.
    window->close();
    QTRY_VERIFY(!window->isVisible());
    actions->fairnessAction()->trigger();
    QCOMPARE(actions->window(), window);
    QTRY_VERIFY(window->isVisible());
}

// The first batch has chi-square (16 + 9 + 4 + 1 + 0 + 100) / 5 = 26, hence p = 8.9e-05. The later
// batch and the clear must reach the open window at once, without another trigger.
void TestFairnessActions::openWindowFollowsBatches()
{
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    actions.fairnessAction()->trigger();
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
    FairnessActions actions;
    actions.batchRolled(kFirstBatch);
    actions.fairnessAction()->trigger();
    QWidget *window = actions.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    QTRY_VERIFY(!window->isVisible());

    // The batch arrives while the window is closed, so reopening must not bring back the verdict
    // it showed before.
    actions.batchRolled(kSecondBatch);
    actions.fairnessAction()->trigger();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(verdictOf(window), QStringLiteral("Verdict: unlikely from a fair die, p = 0.0019 (tested at the 0.01 level)"));
}

void TestFairnessActions::moduleThatCannotLoadIsReported_data()
{
    QTest::addColumn<QString>("module"); // what lies at the module's place: "", text, other, or fairness
    QTest::addColumn<bool>("relative");  // asked for by a relative name, from the folder that holds it
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "" << false << "";
    QTest::newRow("not a module") << "text" << false << "";
    // A loadable module with a different interface: loading works, and the refusal comes from the
    // check that follows.
    QTest::newRow("another interface") << "other" << false << "it is not the module this program was built with.";
    // The file is a copy of the real module and lies in the current folder, so only the relative
    // name can be the reason for the refusal.
    QTest::newRow("relative name") << "fairness" << true << "the program's own folder is not known.";
}

void TestFairnessActions::moduleThatCannotLoadIsReported()
{
    QFETCH(QString, module);
    QFETCH(bool, relative);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString placed = dir.filePath(QStringLiteral("fairness.so"));
    if (module == QLatin1String("text")) {
        QFile file(placed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a shared library\n");
    } else if (module == QLatin1String("other")) {
        // OTHER_MODULE is a path defined by the build. The copy takes the expected file name, so
        // the name gives nothing away.
        QVERIFY(QFile::copy(QStringLiteral(OTHER_MODULE), placed));
    } else if (module == QLatin1String("fairness")) {
        QVERIFY(QFile::copy(fairness::fairnessModulePath(), placed));
    }
    const QString path = relative ? QStringLiteral("./fairness.so") : placed;
    const QString folder = QDir::currentPath();
    if (relative)
        QVERIFY(QDir::setCurrent(dir.path()));
    // Restores the folder on each way out, including the early returns of QVERIFY. Being declared
    // after dir, the guard runs before the temporary folder is removed, so the process isn't left
    // inside a deleted folder.
    const auto restoreFolder = qScopeGuard([&] { QDir::setCurrent(folder); });

    QWidget host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The second argument replaces the default way to make the window. The path is captured by
    // value, so the function stays valid for as long as the actions keep it.
    auto *actions = new FairnessActions(&host, [path] { return fairness::windowFromModule(path); });
    actions->batchRolled(kFirstBatch);

    for (int attempt = 0; attempt < 2; ++attempt) { // it tries again next time
        QString shown;
        QObject attemptContext;
        // Has to be set up before the trigger: the failure is reported in a modal dialog, which
        // holds up trigger() until something closes it. The context and the text live for one
        // attempt, so the second can't pass on the first one's message.
        windowtest::closeNextModal(&attemptContext, &shown);
        actions->fairnessAction()->trigger();
        // The message must name the path exactly as it was asked for, relative or absolute,
        // followed by the reason.
        QVERIFY2(shown.startsWith(QStringLiteral("The fairness window could not be opened from %1: ").arg(path)),
                 qPrintable(shown));
        QVERIFY2(shown.endsWith(reason), qPrintable(shown));
        // No half-made window may be kept, otherwise the second attempt would find it and not try
        // to load again.
        QVERIFY(!actions->window());
    }
    // The host and the other entry go on as before.
    QVERIFY(host.isVisible());
    // Copying needs the batch alone, so it must still work after the module failed twice.
    actions->copyCsvAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), kFirstCsv);
}

QTEST_MAIN(TestFairnessActions)
#include "tst_fairnessactions.moc"
