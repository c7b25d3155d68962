/*
 * Recolours a chart from the widget's palette and outlines the view that the keyboard has given
 * the focus. Polishing and palette changes both lead to followPalette(), which colours the axes
 * attached at that moment, so one added later waits for the next palette change. The focus
 * handlers only request a repaint; paintEvent() decides whether the outline is drawn.
 */
#include "focuschartview.h"

#include <QAbstractAxis>
#include <QChart>
#include <QEvent>
#include <QLegend>
#include <QPainter>

namespace fairness {

QColor mixed(const QColor &from, const QColor &to, double share)
{
    // Linear in each channel: 0.2 of the way from white (1.0) to black (0.0) gives 0.8, a light
    // grey. Alpha is not mixed; the result is opaque.
    const auto mix = [share](float a, float b) { return a + float(share) * (b - a); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

void FocusChartView::followPalette()
{
    const QColor text = palette().color(QPalette::Text);
    const QColor base = palette().color(QPalette::Base);
    QChart *chart = this->chart();
    chart->setBackgroundBrush(base);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(mixed(base, text, 0.2));
        axis->setMinorGridLineColor(mixed(base, text, 0.12));
    }
}

// Polished once before it is first shown or grabbed, when its owner has
// added the axes.
bool FocusChartView::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        followPalette();
    return QChartView::event(event);
}

void FocusChartView::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void FocusChartView::paintEvent(QPaintEvent *event)
{
    QChartView::paintEvent(event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // Opened after the base class has painted, so the frame lies on top of the chart.
    QPainter painter(viewport());
    constexpr int width = 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rectangle moves in by half the width, 1 here; otherwise
    // the outer half would be clipped.
    painter.drawRect(QRectF(viewport()->rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

// The frame lies along the view's edges, which a scene update need not
// repaint.
void FocusChartView::focusInEvent(QFocusEvent *event)
{
    QChartView::focusInEvent(event);
    viewport()->update();
}

void FocusChartView::focusOutEvent(QFocusEvent *event)
{
    QChartView::focusOutEvent(event);
    viewport()->update();
}

} // namespace fairness
