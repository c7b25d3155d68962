#include "spokennotice.h"

#include "accessiblefactory.h"

#include <QString>

namespace accessibility {

namespace {

// What shows with the words; a screen reader speaks a notification as it
// shows.
class Notification : public QWidget
{
    Q_OBJECT

public:
    explicit Notification(QWidget *parent) : QWidget(parent)
    {
        provide<Notification, WithRole<QAccessible::Notification>>();
    }
};

void makeInert(QWidget *widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setGeometry(0, 0, 1, 1);
}

} // namespace

SpokenNotice::SpokenNotice(QWidget *owner) : QWidget(owner)
{
    provide<SpokenNotice, WithRole<QAccessible::StatusBar>>();
    m_notification = new Notification(this);
    makeInert(this);
    makeInert(m_notification);
    m_notification->hide();
    show(); // with its owner
}

void SpokenNotice::say(const QString &words)
{
    m_notification->hide();
    m_notification->setAccessibleName(words);
    m_notification->show();
}

} // namespace accessibility

#include "spokennotice.moc"
