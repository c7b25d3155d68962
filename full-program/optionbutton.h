#pragma once

// An option button that a click always selects and never clears. The main
// window's two option buttons lie in different containers, so Qt's own
// exclusivity cannot pair them; the window's Click handler clears the other
// one instead. Clearing from code raises no click.
//
// To assistive technology it is a radio button, and each of its actions is
// a click, so a screen reader's "toggle" or "press" selects it through the
// same handler as the mouse. A control lying in a gap of its caption is its
// buddy, which it labels.

#include <QPointer>
#include <QRadioButton>

namespace rondelayadv {

class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

    void setBuddy(QWidget *buddy) { m_buddy = buddy; }
    QWidget *buddy() const { return m_buddy; }

protected:
    void nextCheckState() override { setChecked(true); }

private:
    QPointer<QWidget> m_buddy;
};

} // namespace rondelayadv
