#include "pipboard.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace die {

namespace {

// Tells assistive technology that the board is a picture, and what it shows.
class AccessiblePipBoard : public QAccessibleWidget
{
public:
    explicit AccessiblePipBoard(PipBoard *board) : QAccessibleWidget(board, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const PipBoard *>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

PipBoard::PipBoard(const TwipsRect &place, QWidget *parent)
    : QWidget(parent), m_pictureTwips(place.left, place.top)
{
    accessibility::provide<PipBoard, AccessiblePipBoard>();
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(place.toPixels());
}

void PipBoard::ClearPips()
{
    m_model.ClearPips();
    modelChanged();
}

void PipBoard::ShowFace(FaceValue value)
{
    m_model.ShowFace(value);
    modelChanged();
}

void PipBoard::setModel(const PipModel &model)
{
    m_model = model;
    modelChanged();
}

void PipBoard::modelChanged()
{
    update();
    // One announcement per turn of the event loop, however many rolls one
    // click makes: a screen reader speaks the face the user sees.
    if (QAccessible::isActive() && !m_announcePending) {
        m_announcePending = true;
        QMetaObject::invokeMethod(this, &PipBoard::announce, Qt::QueuedConnection);
    }
}

void PipBoard::announce()
{
    // Cleared before the event goes out, so a change made while it is being handled queues a fresh
    // announcement.
    m_announcePending = false;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString PipBoard::description() const
{
    if (m_model.shownCount() == 0)
        return QString();
    return tr("front %1, top %2, right %3")
        .arg(m_model.pipsOn(Face::Front))
        .arg(m_model.pipsOn(Face::Top))
        .arg(m_model.pipsOn(Face::Right));
}

QSize PipBoard::sizeHint() const
{
    return kCubePictureSize;
}

void PipBoard::paintEvent(QPaintEvent *)
{
    const qreal scale = devicePixelRatioF();
    // Moving from a screen of ratio 1 to one of ratio 2 redraws the picture; other repaints reuse
    // it while its ratio matches.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != scale)
        m_picture = drawCubePicture(scale);

    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int spot = 0; spot < PipModel::kSpotCount; ++spot) {
        if (m_model.isShown(spot))
            painter.drawEllipse(discRect(spot));
    }
}

} // namespace die
