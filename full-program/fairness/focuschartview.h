#pragma once

// A chart view that is a Tab stop and shows it, draws its chart in the
// desktop's palette and keeps its title whole.
//
// Once the keyboard has moved the focus, as the style's own cues appear,
// the view with the focus is framed in the highlight colour: QChartView
// draws no cue, and the style's focus rectangle would tint the whole chart.
//
// Qt Charts' themes keep colours of their own, so a light chart would stand
// in a dark window; the chart's background, texts, axes and grid take the
// palette's colours instead, before the view is first shown and whenever
// the palette changes.

#include <QChartView>

namespace fairness {

class FocusChartView : public QChartView
{
    Q_OBJECT

public:
    using QChartView::QChartView;

    // As small as it may be: a chart takes the room its window gives it.
    // QChartView's own hint is the size it was last given, which would let
    // a chart that was once large keep its window's contents from fitting.
    QSize sizeHint() const override { return minimumSize(); }

    // The chart's title as one line, however the chart breaks it.
    QString title() const { return m_title; }
    void setTitle(const QString &title);

protected:
    // Colours the chart from the palette. A chart that draws series in the
    // palette's colours colours them here too, after this one.
    virtual void followPalette();

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void breakTitle();

    QString m_title;
};

// A text's size as Qt Charts measures it when it decides whether the text
// fits or must be cut: laid out in a text document with a margin of half a
// pixel.
QSizeF chartTextSize(const QFont &font, const QString &text);

// `share` of the way from `from` to `to`, for the faint lines and areas
// drawn in a mix of the text and its background.
QColor mixed(const QColor &from, const QColor &to, double share);

} // namespace fairness
