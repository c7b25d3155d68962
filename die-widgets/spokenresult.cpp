#include "spokenresult.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace die {

namespace {

// A notification that a screen reader speaks when it shows. It lives inside
// the focus sink, beyond the window's edge, and draws nothing; it is hidden
// and shown again for each result.
class ResultNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ResultNotice(QWidget *sink) : QWidget(sink)
    {
        setObjectName(QStringLiteral("resultNotice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
};

QAccessibleInterface *accessibleResultNotice(const QString &className, QObject *object)
{
    if (className == QLatin1String("die::ResultNotice"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

void addResultNotice(QWidget *sink)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleResultNotice);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    (new ResultNotice(sink))->hide();
}

void speakResult(QWidget *sink, const QString &result)
{
    sink->setAccessibleDescription(QString());
    sink->setAccessibleDescription(result);
    auto *notice = sink->findChild<ResultNotice *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(notice);
    if (!notice)
        return;
    notice->hide();
    notice->setAccessibleName(result);
    notice->show();
}

} // namespace die

#include "spokenresult.moc"
