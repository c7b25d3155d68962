#pragma once

// The look of the windows' visible buttons: the style's own border, focus
// and pressed cues around a face of plain white. Styles such as Fusion fill
// the face with a gradient from the button colour to a shade darker, which
// no palette can turn off.

#include <QProxyStyle>

namespace die {

class WhiteFaceStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The one instance, following the application's style.
    static WhiteFaceStyle *instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    WhiteFaceStyle();
};

} // namespace die
