#pragma once

// The convergence chart: each face's running share of the rolls against
// the roll number on a logarithmic axis, with the 1/6 of a fair die and the
// band a fair die's share stays inside 99 times out of 100, which narrows
// as 1/sqrt(n). It plots the tally's log-spaced points, so a series has a
// few thousand points at most however long the sequence.

#include "focuschartview.h"
#include "sequencetally.h"

#include <array>

class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace fairness {

class ConvergenceChart : public FocusChartView
{
    Q_OBJECT

public:
    explicit ConvergenceChart(QWidget *parent = nullptr);

    void setTally(const SequenceTally &tally);

    // The face's series, face 1 to 6; the 1/6 line; the band's edges.
    QLineSeries *faceSeries(int face) const { return m_faces.at(std::size_t(face - 1)); }
    QLineSeries *fairLine() const { return m_fair; }
    QLineSeries *bandUpper() const { return m_upper; }
    QLineSeries *bandLower() const { return m_lower; }
    QLogValueAxis *rollAxis() const { return m_rollAxis; }
    QValueAxis *shareAxis() const { return m_shareAxis; }

    // Half the band's width at n rolls: z sqrt(p (1 - p) / n), p = 1/6.
    static double bandHalfWidth(double rolls);

protected:
    void followPalette() override;

private:
    void spaceTicks(const QRectF &plot);

    std::array<QLineSeries *, 6> m_faces{};
    QLineSeries *m_fair = nullptr;
    QLineSeries *m_upper = nullptr;
    QLineSeries *m_lower = nullptr;
    QAreaSeries *m_band = nullptr;
    QLogValueAxis *m_rollAxis = nullptr;
    QValueAxis *m_shareAxis = nullptr;
};

} // namespace fairness
