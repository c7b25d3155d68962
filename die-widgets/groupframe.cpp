#include "groupframe.h"

#include "accessiblefactory.h"

namespace die {

GroupFrame::GroupFrame(QWidget *parent) : QFrame(parent)
{
    accessibility::provide<GroupFrame, accessibility::WithRole<QAccessible::Grouping>>();
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

} // namespace die
