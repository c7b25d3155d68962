#pragma once

// An option button that a click always selects and never clears. The main
// window's two option buttons lie in different containers, so Qt's own
// exclusivity cannot pair them; the window's Click handler clears the other
// one instead. Clearing from code raises no click.

#include <QRadioButton>

class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override { setChecked(true); }
};
