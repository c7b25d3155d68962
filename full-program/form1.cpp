#include "form1.h"

#include "clickshortcut.h"
#include "facedraw.h"
#include "failure.h"
#include "fonts.h"
#include "form2.h"
#include "fairnessactions.h"
#include "numbertext.h"
#include "onerror.h"
#include "optionbutton.h"
#include "pipboard.h"
#include "program.h"
#include "spokenresult.h"
#include "textbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The window's layout, in twips. Frame1's controls are placed relative to
// the frame.
namespace place {
constexpr die::TwipsRect Label3{270, 45, 3705, 600};
constexpr die::TwipsRect Image1{270, 765, 3315, 3525};
constexpr die::TwipsRect Label4{4230, 135, 1995, 420};
constexpr die::TwipsRect txtOP{4275, 585, 3030, 3705};
constexpr die::TwipsRect Frame1{450, 4365, 6990, 2625};
constexpr die::TwipsRect Label2{360, 225, 1050, 420};
constexpr die::TwipsRect Label1{1305, 180, 1500, 420};
constexpr die::TwipsRect Option1_0{3150, 450, 1590, 375};
constexpr die::TwipsRect cmdRoll{720, 675, 1545, 510};
constexpr die::TwipsRect Option1_1{3555, 5310, 3435, 465};
constexpr die::TwipsRect txtINP{4815, 5310, 1005, 420};
constexpr die::TwipsRect Command2{1170, 5670, 1545, 510};
constexpr die::TwipsRect Command3{1170, 6300, 1545, 510};
constexpr die::TwipsRect cmdEnd{4500, 6255, 1545, 510};
constexpr die::TwipsRect cmdTab{8100, 5715, 825, 555};
} // namespace place

} // namespace

namespace rondelayadv {

Form1::Form1()
    : FixedWindow(QStringLiteral("     Pipcaster by Orvandel"), 7590, 7050, CloseRequest::EndsProgram)
{
    setObjectName(QStringLiteral("Form1"));
    const QFont font = die::sansSerifFont();

    cmdTab = addFocusSink(place::cmdTab, tr("Nothing rolled yet"));
    Frame1 = addFrame("Frame1", place::Frame1);
    cmdRoll = addWhiteButton("cmdRoll", QStringLiteral("Roll "), place::cmdRoll, Frame1);
    Label2 = addLabel("Label2", QStringLiteral("Value :"), place::Label2, font, Qt::AlignLeft, Frame1);
    // Over the right-hand end of Label2. A screen reader reads it as the
    // value it shows, after "Value :".
    Label1 = addLabel("Label1", QString(), place::Label1, font, Qt::AlignLeft, Frame1);
    Label3 = addTitle(place::Label3);
    Image1 = new die::PipBoard(place::Image1, this);

    Label4 = addLabel("Label4", QStringLiteral("Output Values:"), place::Label4, font, Qt::AlignHCenter);
    txtOP = addTextBox("txtOP", place::txtOP, tr("Output values"));

    Option1[0] = new OptionButton(QStringLiteral("Roll Once"), Frame1);
    placeControl(Option1[0], "Option1(0)", place::Option1_0);

    // Option1(1), txtINP and the buttons below lie inside the frame's
    // rectangle but belong to the window, stacked above the frame. The
    // count box covers the run of spaces in the option's caption.
    Option1[1] = new OptionButton(QStringLiteral("Roll for                times"), this);
    placeControl(Option1[1], "Option1(1)", place::Option1_1);
    for (OptionButton *option : Option1) {
        option->setFont(font);
        option->setAutoExclusive(false);
    }
    txtINP = addCountBox("txtINP", place::txtINP);
    // A listener hears the caption's gap as N, the count box.
    Option1[1]->setAccessibleName(tr("Roll for N times"));
    Option1[1]->setAccessibleDescription(tr("N is the number of rolls, typed in the box that follows"));
    Option1[1]->setBuddy(txtINP);

    Command2 = addWhiteButton("Command2", QStringLiteral("Clear List"), place::Command2);
    Command3 = addWhiteButton("Command3", QStringLiteral("Simulation"), place::Command3);
    cmdEnd = addWhiteButton("cmdEnd", QStringLiteral("Exit"), place::cmdEnd);
    setDefaultButton(Command3);
    setCancelButton(cmdEnd);
    addShortcut(cmdRoll, die::kRollKeys);
    addShortcut(Command2, die::kClearListKeys);
    addShortcut(cmdEnd, die::kExitKeys);

    // Tab visits the focus sink, the list, the two options and the count.
    setTabOrder(cmdTab, txtOP);
    setTabOrder(txtOP, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], txtINP);

    connect(cmdRoll, &QPushButton::clicked, this, die::handler(this, &Form1::cmdRoll_Click));
    for (int index = 0; index < int(Option1.size()); ++index)
        connect(Option1[std::size_t(index)], &QRadioButton::clicked, this, die::handler(this, &Form1::Option1_Click, index));
    connect(Command2, &QPushButton::clicked, this, die::handler(this, &Form1::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, die::handler(this, &Form1::Command3_Click));
    connect(cmdEnd, &QPushButton::clicked, this, die::handler(this, &Form1::cmdEnd_Click));

    // "Fairness…" after the list's standard context-menu entries: a window
    // of its own that only reads the list.
    auto *fairnessEntry = new fairness::FairnessActions({fairness::Scope::MainList}, [this] { return txtOP->text(); }, this);
    txtOP->addContextMenuAction(fairnessEntry->fairnessAction(fairness::Scope::MainList));
    connect(txtOP, &textbox::TextBox::textChanged, fairnessEntry, &fairness::FairnessActions::listChanged);

    cmdTab->setFocus();
    Form1_Load();
}

Form1::~Form1() = default;

void Form1::Form1_Load()
{
    Image1->ClearPips();
}

// Inline: called once a roll, and a call a roll adds a sixth to a
// million-roll click's instructions.
inline void Form1::RollOnce()
{
    die::SkipOnError step;
    die::FaceValue value = 0;
    step([&] { m_click.pips.ClearPips(); });
    step([&] { die::ReseedFromClock(); });
    step([&] { value = die::DrawFace(); });
    step([&] { m_click.value = value; });
    // Run on after whatever the list holds, typed text included; the
    // value's leading space parts it from the one before.
    step([&] { m_click.list.append(value); });
    step([&] { m_click.pips.ShowFace(value); });
}

void Form1::cmdRoll_Click()
{
    die::SkipOnError step;
    std::optional<double> count; // unset counts as 0
    step([&] {
        if (Option1[0]->isChecked())
            count = 1;
    });
    step([&] {
        if (Option1[1]->isChecked()) {
            const double typed = die::TextToNumber(txtINP->text());
            // The rolls a click makes are the count's whole part.
            if (std::floor(typed) > kMaxRollsPerClick)
                throw die::Failure(die::Failure::Kind::Overflow);
            count = typed;
        }
    });
    step([&] { cmdTab->setFocus(); });

    // A counter from 1 compared with the count as a real number rolls the
    // count's whole part: 2.5 rolls twice, and anything below 1 not at all.
    // Counted as a whole number, the loop carries no floating-point chain
    // from one roll to the next.
    const double whole = std::floor(count.value_or(0));
    const qint64 rollCount = whole >= 1 ? qint64(std::min(whole, kMaxRollsPerClick)) : 0;
    m_click = {};
    // Without the memory for the click's values, in the tail or in the list
    // as it grows to take them, the list stays as it was, as a failing
    // append leaves it; the user is told, as of an edit refused.
    bool listed = step([&] { m_click.list = die::ListTail(txtOP->capacity() - txtOP->length(), rollCount); });
    m_click.pips = Image1->model();
    for (qint64 counter = 0; counter < rollCount; ++counter)
        RollOnce();

    const bool rolled = rollCount > 0;
    if (rolled) {
        step([&] { Label1->setText(die::NumberToText(m_click.value)); });
        listed = step([&] { txtOP->append(m_click.list.take()); }) && listed;
        step([&] { Image1->setModel(m_click.pips); });
    }
    if (!listed)
        step([] { QApplication::beep(); });
    step([&] {
        QString result = tr("Rolled nothing");
        if (rollCount == 1)
            result = tr("Rolled %1").arg(m_click.value);
        else if (rolled)
            result = tr("Rolled %1 times, the last %2").arg(QString::number(rollCount)).arg(m_click.value);
        if (!listed)
            result = tr("%1, not added to the list: not enough memory").arg(result);
        die::speakResult(cmdTab, result);
    });
}

void Form1::Option1_Click(int index)
{
    die::SkipOnError step;
    step([&] {
        if (index == 0)
            Option1[1]->setChecked(false);
    });
    step([&] {
        if (index == 1)
            Option1[0]->setChecked(false);
    });
}

void Form1::Command2_Click()
{
    txtOP->clear();
    die::speakResult(cmdTab, tr("List cleared"));
}

void Form1::Command3_Click()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>();
    m_form2->showCentred(this);
}

void Form1::cmdEnd_Click()
{
    die::EndProgram();
}

} // namespace rondelayadv
