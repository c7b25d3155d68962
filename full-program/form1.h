#pragma once

// Rondelay Adv's main window: the pip board, rolling once or a typed number
// of times per click, the value of the last roll, the running list of every
// value rolled, clearing it, opening the simulation window, and Exit.

#include "fixedwindow.h"
#include "listtail.h"
#include "pipmodel.h"

#include <QPointer>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;

namespace die {
class PipBoard;
}

namespace textbox {
class TextBox;
}

// Each program names its main window Form1; the namespace tells them apart.
namespace rondelayadv {

class Form2;
class OptionButton;

class Form1 : public die::FixedWindow
{
    Q_OBJECT

public:
    // The most rolls one click makes. A count whose whole part is larger
    // fails as an overflow does, so that click rolls nothing: one click must
    // end in about a second, since the window takes no input until it has.
    static constexpr double kMaxRollsPerClick = 10'000'000;

    Form1();
    ~Form1() override;

private:
    void Form1_Load();
    void cmdRoll_Click();
    void Option1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void cmdEnd_Click();

    // What the rolls of one click do to the value, the list and the pips,
    // gathered while the click runs and written to the controls once when
    // it ends. The window does not repaint between rolls, so the user sees
    // the same, and a click costs what it rolls, not what the list holds.
    struct ClickRolls {
        die::FaceValue value = 0; // the last one rolled, for Label1
        die::PipModel pips;
        die::ListTail list;
    };

    void RollOnce();

    // The rolls of the click under way, empty between clicks.
    ClickRolls m_click;

    QLabel *Label3 = nullptr;
    die::PipBoard *Image1 = nullptr; // with the spots Shape1(0) to Shape1(20)
    QLabel *Label4 = nullptr;
    textbox::TextBox *txtOP = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<OptionButton *, 2> Option1{};
    QPushButton *cmdRoll = nullptr;
    QLineEdit *txtINP = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdTab = nullptr;

    // Created on the first click of Simulation and kept to the end. It is a
    // window of its own: neither window is the other's parent.
    std::unique_ptr<Form2> m_form2;
};

} // namespace rondelayadv
