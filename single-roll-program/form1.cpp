#include "form1.h"

#include "clickshortcut.h"
#include "facedraw.h"
#include "fonts.h"
#include "numbertext.h"
#include "onerror.h"
#include "pipboard.h"
#include "program.h"
#include "spokenresult.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The window's layout, in twips. Frame1's controls are placed relative to
// the frame.
namespace place {
constexpr die::TwipsRect Label3{270, 45, 3705, 600};
constexpr die::TwipsRect Image1{270, 765, 3315, 3525};
constexpr die::TwipsRect Frame1{450, 4545, 3075, 2265};
constexpr die::TwipsRect Label2{135, 315, 1050, 420};
constexpr die::TwipsRect Label1{1395, 315, 1500, 420};
constexpr die::TwipsRect cmdRoll{720, 900, 1545, 510};
constexpr die::TwipsRect cmdEnd{1170, 6030, 1545, 510};
constexpr die::TwipsRect cmdTab{4500, 5175, 825, 555};
} // namespace place

} // namespace

namespace rondelay {

Form1::Form1()
    : FixedWindow(QStringLiteral("     Pipcaster by Orvandel"), 3885, 7020, CloseRequest::EndsProgram)
{
    setObjectName(QStringLiteral("Form1"));

    // Created in keyboard order; only the focus sink takes the focus.
    cmdTab = addFocusSink(place::cmdTab, tr("Nothing rolled yet"));
    Frame1 = addFrame("Frame1", place::Frame1);
    cmdRoll = addWhiteButton("cmdRoll", QStringLiteral("Roll "), place::cmdRoll, Frame1);
    Label2 = addLabel("Label2", QStringLiteral("Value :"), place::Label2, die::sansSerifFont(), Qt::AlignLeft, Frame1);
    // Read by a screen reader as the value it shows, after "Value :".
    Label1 = addLabel("Label1", QString(), place::Label1, die::sansSerifFont(), Qt::AlignLeft, Frame1);
    Label3 = addTitle(place::Label3);
    // Inside the frame's rectangle but the window's own, stacked above it.
    cmdEnd = addWhiteButton("cmdEnd", QStringLiteral("Exit"), place::cmdEnd);
    Image1 = new die::PipBoard(place::Image1, this);

    // Tab never reaches the two buttons, and neither Enter nor Esc presses
    // them; their shortcuts do.
    addShortcut(cmdRoll, die::kRollKeys);
    addShortcut(cmdEnd, die::kExitKeys);

    connect(cmdRoll, &QPushButton::clicked, this, die::handler(this, &Form1::cmdRoll_Click));
    connect(cmdEnd, &QPushButton::clicked, this, die::handler(this, &Form1::cmdEnd_Click));

    cmdTab->setFocus();
    Form1_Load();
}

void Form1::Form1_Load()
{
    Image1->ClearPips();
}

void Form1::cmdRoll_Click()
{
    cmdTab->setFocus();
    RollOnce();
    die::speakResult(cmdTab, tr("Rolled %1").arg(Label1->text().trimmed()));
}

void Form1::cmdEnd_Click()
{
    die::EndProgram();
}

void Form1::RollOnce()
{
    Image1->ClearPips();
    die::ReseedFromClock();
    const die::FaceValue value = die::DrawFace();
    Label1->setText(die::NumberToText(value));
    Image1->ShowFace(value);
}

} // namespace rondelay
