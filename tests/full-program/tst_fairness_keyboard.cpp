// The fairness window from the keyboard and to a screen reader: the chart
// is named and described by the verdict, every text shown reaches the
// screen reader, the tables name their rows, Tab's arrival in a table reads
// the row it lands on, Tab leaves the chart and visits the table and the
// verdict, then the order tests and the scope chooser, and Esc closes the
// window. Where an accessibility bridge is active (the suite's run on the
// AT-SPI bus), the focus events a screen reader gets are checked too.

#include "fairnesswindow.h"
#include "scope.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using fairness::FairnessWindow;

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

// The names of a table cell's header cells, which Qt 6.4 makes afresh for
// each call and leaves to the caller.
QStringList headerNames(const QList<QAccessibleInterface *> &headers)
{
    QStringList texts;
    for (QAccessibleInterface *header : headers) {
        texts << header->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return texts;
}

// What each focus event told a screen reader, by the accessible name of
// the object or child it named, while a bridge is active.
QStringList focusTold;

void recordFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        QAccessibleInterface *node = event->accessibleInterface();
        focusTold << (node ? node->text(QAccessible::Name) : QString());
    }
}

// The accessible name of the table's current cell, as a screen reader
// reads it when the cell has the focus.
QString currentCellName(QTableWidget *table)
{
    QAccessibleInterface *cells = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface *cell = cells->tableInterface()->cellAt(table->currentRow(), table->currentColumn());
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no current cell>");
}

} // namespace

class TestFairnessKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::installUpdateHandler(recordFocus); }
    void chartIsNamedAndDescribedByTheVerdict();
    void shownTextsReachTheScreenReader_data();
    void shownTextsReachTheScreenReader();
    void chartsReadTheirTitles();
    void tablesNameTheirRows_data();
    void tablesNameTheirRows();
    void runsPValueSaysItIsTwoSided();
    void tabArrivalReadsTheRow_data();
    void tabArrivalReadsTheRow();
    void tabVisitsTableAndVerdict();
    void tabVisitsEveryResultThenTheScope();
    void chartsShowTheFocus_data();
    void chartsShowTheFocus();
    void escCloses();

private:
    static void showBatch(FairnessWindow &window);
    static void showSequence(FairnessWindow &window);
};

void TestFairnessKeyboard::showBatch(FairnessWindow &window)
{
    window.setCounts({180, 170, 160, 150, 140, 200});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A list to judge besides the batch: the window has its scope chooser and
// the tests of the rolls' order too.
void TestFairnessKeyboard::showSequence(FairnessWindow &window)
{
    using fairness::Scope;
    window.setScopes({Scope::LastBatch, Scope::SimulationList});
    auto values = std::make_shared<fairness::FaceValues>();
    for (int roll = 0; roll < 600; ++roll)
        values->push_back(std::uint8_t(roll * 7 / 5 % 6 + 1));
    window.setContents({{}, values});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void TestFairnessKeyboard::chartIsNamedAndDescribedByTheVerdict()
{
    FairnessWindow window;
    showBatch(window);
    auto *chart = window.findChild<QChartView *>(QStringLiteral("chart"));
    QVERIFY(chart);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chart);
    QVERIFY(!node->text(QAccessible::Name).trimmed().isEmpty());
    const QString verdict = window.findChild<QLabel *>(QStringLiteral("verdict"))->text();
    QVERIFY(!verdict.isEmpty());
    QCOMPARE(node->text(QAccessible::Description), verdict);

    // A new batch, a new verdict.
    window.setCounts({1, 1, 1, 1, 1, 1});
    QCOMPARE(node->text(QAccessible::Description), window.findChild<QLabel *>(QStringLiteral("verdict"))->text());
    QVERIFY(node->text(QAccessible::Description) != verdict);
}

void TestFairnessKeyboard::shownTextsReachTheScreenReader_data()
{
    QTest::addColumn<QString>("contents");
    QTest::newRow("batch") << "batch";
    QTest::newRow("sequence") << "sequence";
    QTest::newRow("empty list") << "empty";
}

// What a label or a button shows is what a screen reader reads of it: its
// accessible name holds the text, not a fixed name in its place.
void TestFairnessKeyboard::shownTextsReachTheScreenReader()
{
    QFETCH(QString, contents);
    FairnessWindow window;
    if (contents == QLatin1String("batch")) {
        showBatch(window);
    } else if (contents == QLatin1String("sequence")) {
        showSequence(window);
    } else {
        window.setScopes({fairness::Scope::MainList});
        window.setListValues(std::make_shared<fairness::FaceValues>());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    int read = 0;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        QVERIFY2(accessibleName(label).contains(label->text()),
                 qPrintable(label->objectName() + QStringLiteral(" shows \"") + label->text()
                            + QStringLiteral("\" but reads \"") + accessibleName(label) + QLatin1Char('"')));
        ++read;
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&window))
            continue;
        const QString caption = button->text().remove(QLatin1Char('&'));
        QVERIFY2(accessibleName(button).contains(caption),
                 qPrintable(button->objectName() + QStringLiteral(" shows \"") + caption
                            + QStringLiteral("\" but reads \"") + accessibleName(button) + QLatin1Char('"')));
        ++read;
    }
    QVERIFY(read >= 2);
}

// A chart's title is read with its name.
void TestFairnessKeyboard::chartsReadTheirTitles()
{
    FairnessWindow window;
    showSequence(window);
    for (const char *name : {"chart", "convergence"}) {
        auto *view = window.findChild<QChartView *>(QLatin1String(name));
        QVERIFY(view);
        const QString title = view->chart()->title();
        QVERIFY(!title.isEmpty());
        QVERIFY2(accessibleName(view).contains(title),
                 qPrintable(QStringLiteral("%1 reads \"%2\", titled \"%3\"").arg(QLatin1String(name),
                                                                               accessibleName(view), title)));
    }
}

void TestFairnessKeyboard::tablesNameTheirRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("faces") << "shares" << "Face counts and shares"
                           << QStringList{"Face 1", "Face 2", "Face 3", "Face 4", "Face 5", "Face 6"};
    QTest::newRow("tests") << "tests" << "Tests of balance and independence"
                           << QStringList{"Faces", "Successive pairs", "Runs"};
}

// Moving between a table's rows, a screen reader reads each cell with its
// row's and column's headers, which it takes from the cell. One that reads
// the whole row reads its cells alone, and Qt's AT-SPI bridge gives it no
// header cells: the row's first cell starts with the row's header.
void TestFairnessKeyboard::tablesNameTheirRows()
{
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    FairnessWindow window;
    showSequence(window);
    auto *widget = window.findChild<QTableWidget *>(table);
    QVERIFY(widget);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
    QAccessibleTableInterface *cells = node->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), int(rows.size()));
    for (int row = 0; row < cells->rowCount(); ++row) {
        QCOMPARE(cells->rowDescription(row), rows.at(row));
        for (int column = 0; column < cells->columnCount(); ++column) {
            QAccessibleInterface *cell = cells->cellAt(row, column);
            QVERIFY(cell && cell->tableCellInterface());
            const QString text = widget->item(row, column)->text();
            QVERIFY(!text.isEmpty());
            QCOMPARE(cell->text(QAccessible::Name), column == 0 ? rows.at(row) + QStringLiteral(": ") + text : text);
            QCOMPARE(headerNames(cell->tableCellInterface()->rowHeaderCells()), QStringList{rows.at(row)});
            QCOMPARE(headerNames(cell->tableCellInterface()->columnHeaderCells()),
                     QStringList{widget->horizontalHeaderItem(column)->text()});
        }
    }
}

// The runs test's p-value is two-sided, twice the smaller binomial tail:
// the cell says so on hover and to a screen reader.
void TestFairnessKeyboard::runsPValueSaysItIsTwoSided()
{
    FairnessWindow window;
    showSequence(window);
    auto *tests = window.findChild<QTableWidget *>(QStringLiteral("tests"));
    QVERIFY(tests);
    const int runs = 2, p = 1;
    QCOMPARE(tests->verticalHeaderItem(runs)->text(), QStringLiteral("Runs"));
    QCOMPARE(tests->horizontalHeaderItem(p)->text(), QStringLiteral("p"));
    const QString note = QStringLiteral("Two-sided: twice the smaller of the two binomial tails, at most 1");
    QCOMPARE(tests->item(runs, p)->toolTip(), note);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(tests)->tableInterface()->cellAt(runs, p);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Description), note);
}

void TestFairnessKeyboard::tabArrivalReadsTheRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("before"); // the Tab stop before it
    QTest::addColumn<int>("left");       // the row it was left on, -1 for a first visit
    QTest::addColumn<QString>("told");   // the row a reader is told of, by its header
    QTest::addColumn<QString>("down");   // the row Down then reads
    QTest::newRow("faces, first visit") << "shares" << "chart" << -1 << "Face 1" << "Face 2";
    QTest::newRow("faces, back to Face 4") << "shares" << "chart" << 3 << "Face 4" << "Face 5";
    QTest::newRow("faces, back to Face 6") << "shares" << "chart" << 5 << "Face 6" << "Face 6";
    QTest::newRow("tests, first visit") << "tests" << "convergence" << -1 << "Faces" << "Successive pairs";
}

// Tab's arrival in a table reads the row it lands on, the first on a first
// visit: a screen reader told only of the table says "table with 6 rows 3
// columns", and its first Down arrow reads the second row, so that the
// first is never heard. Qt makes the first cell current as the focus
// arrives and tells of that cell before it tells of the table itself, so
// the cell must be made current only once the table's own focus has been
// told, after the Tab key's handling.
void TestFairnessKeyboard::tabArrivalReadsTheRow()
{
    QFETCH(QString, table);
    QFETCH(QString, before);
    QFETCH(int, left);
    QFETCH(QString, told);
    QFETCH(QString, down);
    FairnessWindow window;
    showSequence(window);
    auto *widget = window.findChild<QTableWidget *>(table);
    auto *previous = window.findChild<QWidget *>(before);
    QVERIFY(widget && previous);
    if (left >= 0) { // read down to the row, and Tab on
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->currentIndex().isValid());
        widget->setCurrentCell(left, 0);
    }
    previous->setFocus(Qt::BacktabFocusReason);

    bool tabHandled = false;
    QList<bool> madeCurrentAfterTab;
    connect(widget->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&](const QModelIndex &current) {
                if (current.isValid())
                    madeCurrentAfterTab << tabHandled;
            });
    focusTold.clear();
    QTest::keyClick(previous, Qt::Key_Tab);
    tabHandled = true;
    QCOMPARE(QApplication::focusWidget(), widget);
    QTRY_VERIFY2(!madeCurrentAfterTab.isEmpty(), "no cell was made current: the reader hears the table alone");
    QVERIFY2(madeCurrentAfterTab == QList<bool>{true},
             "the cell was made current before the table's own focus was told, which a reader speaks last");
    const QString rowRead = told + QStringLiteral(": ") + widget->item(widget->currentRow(), 0)->text();
    QCOMPARE(currentCellName(widget), rowRead);
    if (QAccessible::isActive())
        QCOMPARE(focusTold.value(focusTold.size() - 1), rowRead);

    QTest::keyClick(widget, Qt::Key_Down);
    const QString nextRead = down + QStringLiteral(": ") + widget->item(widget->currentRow(), 0)->text();
    QCOMPARE(currentCellName(widget), nextRead);
    if (QAccessible::isActive() && down != told)
        QCOMPARE(focusTold.value(focusTold.size() - 1), nextRead);
}

void TestFairnessKeyboard::tabVisitsTableAndVerdict()
{
    FairnessWindow window;
    showBatch(window);
    auto *chart = window.findChild<QChartView *>(QStringLiteral("chart"));
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("shares"));
    auto *verdict = window.findChild<QLabel *>(QStringLiteral("verdict"));
    QCOMPARE(QApplication::focusWidget(), chart);

    // Tab goes round the window's controls and comes back to the chart.
    QList<QWidget *> visited;
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        if (now == chart)
            break;
        visited << now;
    }
    QCOMPARE(QApplication::focusWidget(), chart);
    QVERIFY2(visited.contains(table), "Tab never reached the table");
    QVERIFY2(visited.contains(verdict), "Tab never reached the verdict");
    QVERIFY(visited.indexOf(table) < visited.indexOf(verdict));
}

// With a list to judge besides the batch, the window has a scope chooser
// above the results and the tests of the rolls' order beside them: it still
// opens on the chart, and Tab takes the results in reading order, left
// column first, and the chooser last.
void TestFairnessKeyboard::tabVisitsEveryResultThenTheScope()
{
    FairnessWindow window;
    showSequence(window);

    const QStringList expected{QStringLiteral("chart"),     QStringLiteral("shares"),
                               QStringLiteral("verdict"),   QStringLiteral("convergence"),
                               QStringLiteral("tests"),     QStringLiteral("overallVerdict"),
                               QStringLiteral("copyValues"), QStringLiteral("copyTable"),
                               QStringLiteral("scopeChooser")};
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chart"));
}

void TestFairnessKeyboard::chartsShowTheFocus_data()
{
    QTest::addColumn<QString>("chart");
    QTest::newRow("bar chart") << QStringLiteral("chart");
    QTest::newRow("convergence chart") << QStringLiteral("convergence");
}

// A Tab stop must show that it has the focus: a chart that Tab has reached
// is drawn otherwise than without the focus, and as before once Tab has
// gone on.
void TestFairnessKeyboard::chartsShowTheFocus()
{
    QFETCH(QString, chart);
    FairnessWindow window;
    showSequence(window);
    auto *view = window.findChild<QChartView *>(chart);
    QVERIFY(view);

    // The style shows the focus once the keyboard has moved it, as Tab does.
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    QVERIFY(QApplication::focusWidget() != view);
    const QImage without = view->grab().toImage();
    for (int step = 0; step < 10 && QApplication::focusWidget() != view; ++step)
        tab();
    QCOMPARE(QApplication::focusWidget(), view);
    const QImage with = view->grab().toImage();
    tab();
    QVERIFY(QApplication::focusWidget() != view);
    const QImage after = view->grab().toImage();

    QVERIFY2(with != without, "the chart looks the same with the focus as without");
    QCOMPARE(after, without);
}

void TestFairnessKeyboard::escCloses()
{
    FairnessWindow window;
    showBatch(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestFairnessKeyboard)
#include "tst_fairness_keyboard.moc"
