#pragma once

// What a screen reader hears of a window's clicks: each result once, and
// nothing of the focus sink that tells it.
//
// The focus sink "Command1", beyond the window's edge and never seen, holds
// the keyboard after a roll. To a screen reader it is no button, since it
// does nothing when pressed: it has no role a screen reader names, and it
// is named after the last result (its caption stays "Command1"). Where a
// click moves the focus to it, a screen reader speaks it, and so the
// result, as the focus arrives; where it had the focus already, a notice
// inside it speaks the result. It tells the window's shortcuts only when
// Tab brings the focus to it, so they are heard on request rather than
// after every roll; the window itself tells them as it opens.

#include <QPushButton>
#include <QString>

namespace accessibility {
class SpokenNotice;
}

namespace die {

class FocusSink : public QPushButton
{
    Q_OBJECT

public:
    // A sink in `window`, named `noResult` until the first result.
    FocusSink(const QString &noResult, QWidget *window);

    // What the sink says of the window's shortcuts ("Shortcuts: Ctrl+R
    // Roll, ...") when Tab brings the focus to it.
    void setShortcuts(const QString &shortcuts) { m_shortcuts = shortcuts; }

    // Tells `result`, once: the same result twice is told twice.
    void tell(const QString &result);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    accessibility::SpokenNotice *m_notice = nullptr;
    QString m_shortcuts;
    // Whether a screen reader is about to speak the sink because the focus
    // came to it in the event being handled.
    bool m_focusJustArrived = false;
};

// Tells `result` through `sink`, a FocusSink.
void speakResult(QWidget *sink, const QString &result);

} // namespace die
