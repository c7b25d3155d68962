#include "clickshortcut.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace die {

namespace {

// Takes the button's shortcut event before QAbstractButton, which would
// animate the click and emit it a tenth of a second later.
class ClickOnShortcut : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void addClickShortcut(QAbstractButton *button, const QKeySequence &keys)
{
    button->setShortcut(keys);
    button->installEventFilter(new ClickOnShortcut(button));
}

} // namespace die
