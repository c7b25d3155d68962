#include "optionbutton.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>

namespace rondelayadv {

namespace {

class AccessibleOptionButton : public QAccessibleWidget
{
public:
    explicit AccessibleOptionButton(OptionButton *button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over the caption.
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }

    void doAction(const QString &actionName) override
    {
        // Both actions end in click(), so the clicked signal reaches the same handlers as a mouse
        // click.
        if (button()->isEnabled() && actionNames().contains(actionName))
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && button()->buddy())
            related.append({QAccessible::queryAccessibleInterface(button()->buddy()), QAccessible::Labelled});
        return related;
    }

private:
    OptionButton *button() const { return static_cast<OptionButton *>(widget()); }
};

} // namespace

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    accessibility::provide<OptionButton, AccessibleOptionButton>();
}

} // namespace rondelayadv
