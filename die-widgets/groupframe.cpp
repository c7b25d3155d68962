/*
 * Draws a plain box frame and, when the first one is constructed, registers an accessibility
 * factory that reports such frames as groupings.
 */
#include "groupframe.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace die {

namespace {

QAccessibleInterface *accessibleGroupFrame(const QString &className, QObject *object)
{
    if (className == QLatin1String("die::GroupFrame"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    // Null lets Qt go on to the other factories and base class names.
    return nullptr;
}

} // namespace

GroupFrame::GroupFrame(QWidget *parent) : QFrame(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleGroupFrame);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

} // namespace die
