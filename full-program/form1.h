#pragma once

// Rondelay Adv's main window: the pip board, rolling once or a typed number
// of times per click, the value of the last roll, the running list of every
// value rolled, clearing it, opening the simulation window, and Exit.

#include "fixedwindow.h"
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
    // What each roll changes:
    struct RollState {
        die::FaceValue value = 0; // the last one rolled, for Label1
        die::PipModel pips;
        // The values for the list, written in place up to roomEnd.
        QChar *tailEnd = nullptr;
        QChar *roomEnd = nullptr;
    };

    // What a click makes before its rolls and reads little during them.
    struct ClickRolls {
        // The text of each value 0 to 6, made once a click with
        // NumberToText: every value a roll can hold. Each is a space and a
        // digit, which a roll stores as they stand.
        std::array<std::array<QChar, 2>, 7> texts{};
        // Room for the values of as many rolls as the click makes or the
        // list can still take, whichever is less.
        QString listTail;
        qsizetype listRoom = 0; // how much more the list can take

        // Adds `text` to the values for the list if the list has room,
        // making more room if the text is longer than a value's: the way
        // for a value outside 0 to 6, which no roll draws.
        void appendToList(RollState &roll, QStringView text);

        // How much of listTail the rolls have written; none if it could
        // not be made.
        qsizetype tailLength(const RollState &roll) const
        {
            return roll.tailEnd ? roll.tailEnd - listTail.constData() : 0;
        }
    };

    void RollOnce();

    // The rolls of the click under way, empty between clicks.
    ClickRolls m_click;
    RollState m_roll;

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
