#include "spokenresult.h"

#include "accessiblefactory.h"
#include "spokennotice.h"

#include <QFocusEvent>
#include <QTimer>

namespace die {

FocusSink::FocusSink(const QString &noResult, QWidget *window) : QPushButton(QStringLiteral("Command1"), window)
{
    // A role screen readers leave unsaid, so a result is not followed by
    // "push button".
    accessibility::provide<FocusSink, accessibility::WithRole<QAccessible::Indicator>>();
    m_notice = new accessibility::SpokenNotice(this);
    m_notice->setObjectName(QStringLiteral("resultNotice"));
    setAccessibleName(noResult);
}

void FocusSink::tell(const QString &result)
{
    // Renamed even to the same text, so the change is announced.
    setAccessibleName(QString());
    setAccessibleName(result);
    if (!m_focusJustArrived)
        m_notice->say(result);
}

void FocusSink::focusInEvent(QFocusEvent *event)
{
    // Before the screen reader reads the sink, which it does once the
    // event has been handled.
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    setAccessibleDescription(tabbed ? m_shortcuts : QString());
    m_focusJustArrived = true;
    // Over once the event loop runs again.
    QTimer::singleShot(0, this, [this] { m_focusJustArrived = false; });
    QPushButton::focusInEvent(event);
}

void speakResult(QWidget *sink, const QString &result)
{
    auto *focusSink = qobject_cast<FocusSink *>(sink);
    Q_ASSERT(focusSink);
    if (focusSink)
        focusSink->tell(result);
}

} // namespace die
