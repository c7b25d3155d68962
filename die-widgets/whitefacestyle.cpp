#include "whitefacestyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace die {

WhiteFaceStyle::WhiteFaceStyle()
    : QProxyStyle(QApplication::style()->name())
{
    setParent(qApp);
}

WhiteFaceStyle *WhiteFaceStyle::instance()
{
    static QPointer<WhiteFaceStyle> style;
    if (!style)
        style = new WhiteFaceStyle;
    return style;
}

void WhiteFaceStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelButtonCommand || (option->state & (State_Sunken | State_On)))
        return;
    // Inside the border and its inner contrast line, two pixels in on every
    // side, with the corners' rounding left to the style.
    const QRect face = option->rect.adjusted(2, 2, -2, -2);
    if (face.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(face, Qt::white);
    painter->restore();
}

} // namespace die
