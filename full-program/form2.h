#pragma once

// Rondelay Adv's simulation window: a frequency test. Roll rolls the typed
// number of times in one batch, appends every value to the list, counts how
// often each face came up and appends a six-line report of the counts.

#include "facedraw.h"
#include "fixedwindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace textbox {
class TextBox;
}

namespace rondelayadv {

class Form2 : public die::FixedWindow
{
    Q_OBJECT

public:
    Form2();

    // The tally of the last batch, indexed by face value - 1.
    const std::array<double, 6> &counts() const noexcept { return faceCounts; }

signals:
    // After every Roll, with the counts of its batch.
    void batchRolled(const std::array<double, 6> &faceCounts);
    // After Clear List has emptied the list and the report.
    void listsCleared();

private:
    void cmdRoll_Click();
    void Command2_Click();
    void cmdEnd_Click();

    void RollBatch(std::int16_t count);

    // How often each face came up in the last batch. Doubles, as the report
    // writes them; whole numbers that add up to the batch's rolls.
    std::array<double, 6> faceCounts{};

    QLabel *Label4 = nullptr;
    textbox::TextBox *txtOP = nullptr;
    textbox::TextBox *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtINP = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdRoll = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdTab = nullptr;
};

} // namespace rondelayadv
