#pragma once

// A chart view that is a Tab stop and shows it: once the keyboard has
// moved the focus, as the style's own cues appear, the view with the focus
// is framed in the highlight colour. QChartView draws no cue, and the
// style's focus rectangle would tint the whole chart.

#include <QChartView>

namespace fairness {

class FocusChartView : public QChartView
{
    Q_OBJECT

public:
    using QChartView::QChartView;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace fairness
