#include "spokenresult.h"

#include "accessiblefactory.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace die {

namespace {

// A notification that a screen reader speaks when it shows. It lives inside
// the focus sink, beyond the window's edge, and draws nothing; it is hidden
// and shown again for each result. It also notes whether the focus has
// just come to the sink, in the event being handled.
class ResultNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ResultNotice(QWidget *sink) : QWidget(sink)
    {
        accessibility::provide<ResultNotice, accessibility::WithRole<QAccessible::Notification>>();
        setObjectName(QStringLiteral("resultNotice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        sink->installEventFilter(this);
    }

    // Whether a screen reader is about to speak the sink because the focus
    // came to it while the present event was handled.
    bool focusJustArrived() const { return m_focusJustArrived; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::FocusIn) {
            m_focusJustArrived = true;
            // Over once the event loop runs again.
            QTimer::singleShot(0, this, [this] { m_focusJustArrived = false; });
        }
        return false;
    }

private:
    bool m_focusJustArrived = false;
};

} // namespace

void addResultNotice(QWidget *sink, const QString &initialName)
{
    sink->setAccessibleName(initialName);
    (new ResultNotice(sink))->hide();
}

void speakResult(QWidget *sink, const QString &result)
{
    auto *notice = sink->findChild<ResultNotice *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(notice);
    if (!notice)
        return;
    // Renamed even to the same text, so the change is announced.
    sink->setAccessibleName(QString());
    sink->setAccessibleName(result);
    if (notice->focusJustArrived())
        return;
    notice->hide();
    notice->setAccessibleName(result);
    notice->show();
}

} // namespace die

#include "spokenresult.moc"
