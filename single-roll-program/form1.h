#pragma once

// Rondelay's one window: the pip board, a Roll button that rolls the die
// once per click, the value of the last roll and an Exit button. It is
// worked with the mouse: Tab, Enter and Esc do nothing; only the buttons'
// shortcuts, Ctrl+R and Ctrl+Q, press them from the keyboard.

#include "fixedwindow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace die {
class PipBoard;
}

// Each program names its main window Form1; the namespace tells them apart.
namespace rondelay {

class Form1 : public die::FixedWindow
{
    Q_OBJECT

public:
    Form1();

private:
    void Form1_Load();
    void cmdRoll_Click();
    void cmdEnd_Click();

    void RollOnce();

    QLabel *Label3 = nullptr;
    die::PipBoard *Image1 = nullptr; // with the spots Shape1(0) to Shape1(20)
    QFrame *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdRoll = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdTab = nullptr;
};

} // namespace rondelay
