#pragma once

// The pip board widget: the cube picture with the pip spots of a PipModel
// painted over it. It only paints; the host window changes the model
// through ClearPips() and ShowFace(), and the new state shows at the next
// repaint. Clicks on the board do nothing.

#include "cubepicture.h"
#include "pipmodel.h"
#include "twips.h"

#include <QImage>
#include <QWidget>

namespace die {

class PipBoard : public QWidget
{
    Q_OBJECT

public:
    // `place` is the board's row in its host window's layout table; the
    // spots keep their own places in the window, from the spot table.
    explicit PipBoard(const TwipsRect &place, QWidget *parent = nullptr);

    const PipModel &model() const noexcept { return m_model; }

    void ClearPips();
    void ShowFace(FaceValue value);
    // Shows the spots of `model` at once, as a run of the two calls above
    // that led to it would.
    void setModel(const PipModel &model);

    // The disc of `spot`, in the board's own pixels.
    QRectF discRect(int spot) const { return PipModel::discRect(spot, m_pictureTwips); }

    // What the three faces show, such as "front 4, top 1, right 2"; empty
    // while the board is blank.
    QString description() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void modelChanged();
    void announce();

    QPoint m_pictureTwips;
    PipModel m_model;
    bool m_announcePending = false;
    QImage m_picture; // drawn for the last device pixel ratio painted at
};

} // namespace die
