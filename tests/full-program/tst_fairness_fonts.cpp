// The fairness window at the fonts desktops set (9 to 12 points), at its
// opening size, for a batch, a short list and the longest list: every text
// its charts draw shows whole (their titles, each legend entry, the axes'
// titles and every tick label), and so does every cell of its tables. Qt
// Charts cuts a text that lacks room to "...", or to nothing at all in a
// legend, which leaves a reader unable to tell one face's line from
// another's; a table cuts a cell with "…". CTest runs the suite at scales 1,
// 1.5 and 2 on a 1920x1080 screen.

#include "fairnesstest.h"
#include "fairnesswindow.h"
#include "listvalues.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QTest>
#include <QTextDocumentFragment>

#include <memory>

using fairness::FairnessWindow;

namespace {

// The values of `rolls` rolls, each face after the one before it.
std::shared_ptr<const fairness::FaceValues> sequence(std::size_t rolls)
{
    auto values = std::make_shared<fairness::FaceValues>(rolls);
    for (std::size_t roll = 0; roll < rolls; ++roll)
        (*values)[roll] = std::uint8_t(roll * 7 / 5 % 6 + 1);
    return values;
}

// The texts the chart's scene draws, with where each lies in the view.
struct DrawnText
{
    QString text;
    QRectF place;
};

QList<DrawnText> drawnTexts(const QChartView &view)
{
    QList<DrawnText> texts;
    for (QGraphicsItem *item : view.scene()->items()) {
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (text && text->isVisible())
            texts << DrawnText{text->toPlainText(), view.mapFromScene(text->sceneBoundingRect()).boundingRect()};
    }
    return texts;
}

// What the chart cuts short or leaves out: a title, a legend entry or an
// axis title not drawn as it stands, a tick label cut to "...", and any
// text that reaches beyond the view's edge.
QStringList cutTexts(const QChartView &view)
{
    const QList<DrawnText> texts = drawnTexts(view);
    const auto drawnWhole = [&](const QString &text) {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText &drawn) { return drawn.text == text; });
    };
    QStringList expected;
    const QChart *chart = view.chart();
    if (!chart->title().isEmpty()) // as drawn, in lines where it has breaks
        expected << QTextDocumentFragment::fromHtml(chart->title()).toPlainText();
    if (chart->legend()->isVisible()) {
        for (const QLegendMarker *marker : chart->legend()->markers())
            if (marker->isVisible())
                expected << marker->label();
    }
    for (const QAbstractAxis *axis : chart->axes())
        if (axis->isVisible() && axis->isTitleVisible() && !axis->titleText().isEmpty())
            expected << axis->titleText();

    QStringList cut;
    for (const QString &text : expected)
        if (!drawnWhole(text))
            cut << QStringLiteral("\"%1\" not drawn whole").arg(text);
    const QRectF inside = view.viewport()->rect();
    for (const DrawnText &drawn : texts) {
        if (drawn.text.contains(QLatin1String("...")))
            cut << QStringLiteral("\"%1\"").arg(drawn.text);
        else if (!drawn.text.isEmpty() && !inside.contains(drawn.place))
            cut << QStringLiteral("\"%1\" reaches beyond the view").arg(drawn.text);
    }
    return cut;
}

// Qt Charts lays a chart out in posted events: once every chart's layout
// has run on the view's final size, what it draws stays.
bool chartsLaidOut(const QWidget &window)
{
    for (const QChartView *view : window.findChildren<QChartView *>())
        if (view->isVisible() && !view->chart()->layout()->isActivated())
            return false;
    return true;
}

} // namespace

class TestFairnessFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_desktopFont = QApplication::font(); }
    void cleanup() { QApplication::setFont(m_desktopFont); }

    void chartTextsShowWhole_data() { fontsAndContents(); }
    void chartTextsShowWhole();
    void tableCellsShowWhole_data() { fontsAndContents(); }
    void tableCellsShowWhole();

private:
    static void fontsAndContents();
    std::unique_ptr<FairnessWindow> open();

    QFont m_desktopFont;
};

void TestFairnessFonts::fontsAndContents()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("contents");
    for (int points = 9; points <= 12; ++points) {
        for (const char *contents : {"batch", "600 rolls", "10000000 rolls"})
            QTest::addRow("%d pt, %s", points, contents) << points << QString::fromLatin1(contents);
    }
}

// The window, made in the row's font, with the row's contents, opened as
// its menu entry opens it, at its opening size, and laid out; null if not.
std::unique_ptr<FairnessWindow> TestFairnessFonts::open()
{
    QFETCH(int, points);
    QFETCH(QString, contents);
    QFont font = m_desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);

    auto window = std::make_unique<FairnessWindow>();
    window->setScopes({fairness::Scope::LastBatch, fairness::Scope::SimulationList});
    if (contents == QLatin1String("batch"))
        window->setCounts({5461, 5455, 5470, 5449, 5480, 5452});
    else
        window->setContents({{}, sequence(contents.section(QLatin1Char(' '), 0, 0).toULongLong())});
    window->present(nullptr);
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestFairnessFonts::chartTextsShowWhole()
{
    const std::unique_ptr<FairnessWindow> window = open();
    QVERIFY(window);
    QTRY_VERIFY(chartsLaidOut(*window));

    int charts = 0;
    QStringList cut;
    for (const QChartView *view : window->findChildren<QChartView *>()) {
        if (!view->isVisible())
            continue;
        if (const QStringList texts = cutTexts(*view); !texts.isEmpty())
            cut << QStringLiteral("%1, %2x%3: %4")
                       .arg(view->objectName())
                       .arg(view->width())
                       .arg(view->height())
                       .arg(texts.join(QStringLiteral(", ")));
        ++charts;
    }
    QFETCH(QString, contents);
    QCOMPARE(charts, contents == QLatin1String("batch") ? 1 : 2);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestFairnessFonts::tableCellsShowWhole()
{
    const std::unique_ptr<FairnessWindow> window = open();
    QVERIFY(window);
    QCOMPARE(fairnesstest::narrowColumns(*window).join(QStringLiteral(", ")), QString());
}

QTEST_MAIN(TestFairnessFonts)
#include "tst_fairness_fonts.moc"
