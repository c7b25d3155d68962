// The fairness window in the desktop's palette, light or dark, set on the
// application before the window is built or changed while it is open: in
// a grab of the window every label's text, every table cell's and
// header's, every button's caption and the charts' titles and axes stand
// out from what lies behind them, and the charts are drawn on the
// palette's own background.

#include "contrast.h"
#include "convergencechart.h"
#include "fairnesswindow.h"
#include "listvalues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPalette>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

using fairness::FairnessWindow;

namespace {

// How far the area's most distinct pixel, its text's ink, stands out from
// its background.
double inkContrast(const QImage &image, const QRect &area)
{
    const QRgb background = contrast::backgroundOf(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast::ratio(image.pixel(x, y) | 0xff000000u, background));
    return best;
}

// A dark desktop: dark window and base, light text.
QPalette darkPalette()
{
    return QPalette(QColor(0x3a, 0x3a, 0x3a), QColor(0x2b, 0x2b, 0x2b));
}

QPalette lightPalette()
{
    return QPalette(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
}

// Glyphs drawn with smoothed edges keep a core in the text's own colour;
// 4.5 is the guidelines' ratio for text of ordinary size.
constexpr double kTextContrast = 4.5;

} // namespace

class TestFairnessPalette : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::setPalette(m_desktop); }
    void cleanup() { QApplication::setPalette(m_desktop); }

    void textsStandOut_data();
    void textsStandOut();

private:
    static void fill(FairnessWindow &window);
    QPalette m_desktop = QApplication::palette();
};

void TestFairnessPalette::fill(FairnessWindow &window)
{
    window.setScopes({fairness::Scope::LastBatch, fairness::Scope::SimulationList});
    auto values = std::make_shared<fairness::FaceValues>();
    for (int roll = 0; roll < 600; ++roll)
        values->push_back(std::uint8_t(roll * 7 / 5 % 6 + 1));
    window.setContents({{}, values});
}

void TestFairnessPalette::textsStandOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("changedWhileOpen"); // else set before the window is built
    QTest::newRow("dark") << darkPalette() << false;
    QTest::newRow("light") << lightPalette() << false;
    QTest::newRow("dark, changed while open") << darkPalette() << true;
    QTest::newRow("light, changed while open") << lightPalette() << true;
}

void TestFairnessPalette::textsStandOut()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, changedWhileOpen);
    QApplication::setPalette(changedWhileOpen ? (palette.color(QPalette::Window).lightness() < 128 ? lightPalette()
                                                                                                    : darkPalette())
                                              : palette);
    FairnessWindow window;
    fill(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (changedWhileOpen)
        QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    const QRgb windowColour = palette.color(QPalette::Window).rgb();
    // The window's margin shows the palette's window colour.
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(windowColour));
    if (qEnvironmentVariableIsSet("FAIRNESS_PALETTE_SHOTS"))
        shot.save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("FAIRNESS_PALETTE_SHOTS"),
                                                 QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));

    QStringList faint;
    const auto check = [&](const QString &what, const QWidget *on, const QRect &local) {
        const QRect area = QRect(on->mapTo(&window, local.topLeft()), local.size()) & shot.rect();
        if (area.isEmpty())
            return;
        const double ratio = inkContrast(shot, area);
        if (ratio < kTextContrast)
            faint << QStringLiteral("%1 %2").arg(what).arg(ratio, 0, 'f', 2);
    };

    int checked = 0;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            check(QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text()), label, label->contentsRect());
            ++checked;
        }
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && !button->text().isEmpty()) { // not a table's corner
            check(button->objectName(), button, button->rect().adjusted(3, 3, -3, -3));
            ++checked;
        }
    }
    for (const QComboBox *box : window.findChildren<QComboBox *>()) {
        if (box->isVisible()) {
            check(box->objectName(), box, box->rect().adjusted(3, 3, -3, -3));
            ++checked;
        }
    }
    for (const QTableWidget *table : window.findChildren<QTableWidget *>()) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                check(QStringLiteral("%1 %2,%3").arg(table->objectName()).arg(row).arg(column), table->viewport(),
                      table->visualItemRect(table->item(row, column)));
        for (const QHeaderView *header : {table->horizontalHeader(), table->verticalHeader()}) {
            for (int section = 0; section < header->count(); ++section) {
                const int at = header->sectionViewportPosition(section), size = header->sectionSize(section);
                const QRect rect = header->orientation() == Qt::Horizontal
                                       ? QRect(at, 0, size, header->height())
                                       : QRect(0, at, header->width(), size);
                check(QStringLiteral("%1 header %2").arg(table->objectName()).arg(section), header->viewport(),
                      rect.adjusted(2, 2, -2, -2));
            }
        }
        ++checked;
    }

    // Each chart: its title above the plot, the share or count labels and
    // axis title to its left, the face or roll labels below it; drawn on
    // the palette's background, dark on a dark desktop and light on a
    // light one.
    for (const QChartView *view : window.findChildren<QChartView *>()) {
        const QChart *chart = view->chart();
        const QRect plot = view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
        const QString name = view->objectName();
        check(name + QStringLiteral(" title"), view, QRect(0, 0, view->width(), plot.top() - 2));
        check(name + QStringLiteral(" left axis"), view, QRect(0, plot.top(), plot.left() - 2, plot.height()));
        check(name + QStringLiteral(" bottom axis"), view, QRect(plot.left(), plot.bottom() + 2, plot.width(), 30));
        check(name + QStringLiteral(" legend"), view,
              view->mapFromScene(chart->mapToScene(chart->legend()->geometry())).boundingRect());
        // The tick labels alone, between the tick marks and the axis titles.
        check(name + QStringLiteral(" left labels"), view, QRect(plot.left() - 30, plot.top(), 22, plot.height()));
        check(name + QStringLiteral(" bottom labels"), view, QRect(plot.left(), plot.bottom() + 8, plot.width(), 14));
        const QRgb chartColour = contrast::backgroundOf(shot, QRect(view->mapTo(&window, QPoint(0, 0)), view->size()));
        if (std::abs(contrast::luminance(chartColour) - contrast::luminance(windowColour)) >= 0.2)
            faint << QStringLiteral("%1 drawn on %2 in a window of %3")
                         .arg(name, QColor(chartColour).name(), QColor(windowColour).name());
        // The convergence chart's fair share, a line of the text's colour.
        if (const auto *convergence = qobject_cast<const fairness::ConvergenceChart *>(view)) {
            const double fairLine = contrast::ratio(convergence->fairLine()->pen().color().rgb(), chartColour);
            if (fairLine < 3)
                faint << QStringLiteral("the fair-share line %1").arg(fairLine, 0, 'f', 2);
        }
        ++checked;
    }

    QVERIFY(checked >= 10);
    QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("too faint: ") + faint.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestFairnessPalette)
#include "tst_fairness_palette.moc"
