#pragma once

// The accessible interface a screen reader gets for every widget of one of
// our classes. Qt asks its factories for each class of an object, from the
// most derived up, by class name; the factory for a class is installed once,
// when the first widget of it is made.
//
//     GroupFrame::GroupFrame(QWidget *parent) : QFrame(parent)
//     {
//         accessibility::provide<GroupFrame, accessibility::WithRole<QAccessible::Grouping>>();
//     }

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QString>

namespace accessibility {

namespace detail {

template <class Widget, class Interface>
QAccessibleInterface *create(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(Widget::staticMetaObject.className()))
        return new Interface(static_cast<Widget *>(object));
    return nullptr;
}

} // namespace detail

// Gives every Widget the interface made as Interface(widget). Called from
// Widget's constructor; the first call installs the factory.
template <class Widget, class Interface>
void provide()
{
    static const bool installed = (QAccessible::installFactory(&detail::create<Widget, Interface>), true);
    Q_UNUSED(installed);
}

// The interface of a widget that differs from Qt's own in its role alone.
template <QAccessible::Role Role>
class WithRole : public QAccessibleWidget
{
public:
    explicit WithRole(QWidget *widget) : QAccessibleWidget(widget, Role) {}
};

} // namespace accessibility
