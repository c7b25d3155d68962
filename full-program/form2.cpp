#include "form2.h"

#include "clickshortcut.h"
#include "failure.h"
#include "fairnessactions.h"
#include "fonts.h"
#include "listtail.h"
#include "numbertext.h"
#include "onerror.h"
#include "program.h"
#include "spokenresult.h"
#include "textbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace place {
constexpr die::TwipsRect Label4{1305, 135, 1995, 330};
constexpr die::TwipsRect txtOP{90, 495, 4470, 4200};
constexpr die::TwipsRect Text1{4725, 450, 1005, 4200};
constexpr die::TwipsRect Label1{1350, 4905, 3300, 510};
constexpr die::TwipsRect txtINP{2565, 4905, 1005, 420};
constexpr die::TwipsRect Check1{270, 5715, 4470, 330};
constexpr die::TwipsRect cmdRoll{315, 6300, 1545, 510};
constexpr die::TwipsRect Command2{2205, 6300, 1545, 510};
constexpr die::TwipsRect cmdEnd{4185, 6300, 1545, 510};
constexpr die::TwipsRect cmdTab{6525, 2610, 735, 510};
} // namespace place

} // namespace

namespace rondelayadv {

Form2::Form2()
    : FixedWindow(QStringLiteral("     Pipcasting by Orvandel"), 5970, 7050, CloseRequest::Hides)
{
    setObjectName(QStringLiteral("Form2"));
    const QFont font = die::sansSerifFont();

    // Created in keyboard order.
    txtINP = addCountBox("txtINP", place::txtINP);
    cmdRoll = addWhiteButton("cmdRoll", QStringLiteral("Roll "), place::cmdRoll);
    txtOP = addTextBox("txtOP", place::txtOP, tr("Output values"));
    Label4 = addLabel("Label4", QStringLiteral("Output Values"), place::Label4, font, Qt::AlignHCenter);
    // The count box lies over the middle of this label, on its run of spaces.
    Label1 = addLabel("Label1", QStringLiteral("Roll for                 times"), place::Label1, font, Qt::AlignHCenter);
    cmdTab = addFocusSink(place::cmdTab, tr("No batch rolled yet"));
    Check1 = new QCheckBox(QStringLiteral("Show busy cursor when rolling the die"), this);
    placeControl(Check1, "Check1", place::Check1);
    Check1->setFont(die::sansSerifFont(die::kSmallPixels, true));
    Command2 = addWhiteButton("Command2", QStringLiteral("Clear List"), place::Command2);
    Text1 = addTextBox("Text1", place::Text1, tr("Report"));
    cmdEnd = addWhiteButton("cmdEnd", QStringLiteral("Exit"), place::cmdEnd);
    txtINP->raise();
    // A listener hears the label's gap as N, and the count box as labelled by it.
    Label1->setAccessibleName(tr("Roll for N times"));
    Label1->setBuddy(txtINP);

    setDefaultButton(cmdRoll);
    setCancelButton(cmdEnd);
    addShortcut(cmdRoll, die::kRollKeys);
    addShortcut(Command2, die::kClearListKeys);
    addShortcut(cmdEnd, die::kExitKeys);

    // Tab visits the count, the list, the focus sink, the check box and the
    // report.
    setTabOrder(txtINP, txtOP);
    setTabOrder(txtOP, cmdTab);
    setTabOrder(cmdTab, Check1);
    setTabOrder(Check1, Text1);

    connect(cmdRoll, &QPushButton::clicked, this, die::handler(this, &Form2::cmdRoll_Click));
    connect(Command2, &QPushButton::clicked, this, die::handler(this, &Form2::Command2_Click));
    connect(cmdEnd, &QPushButton::clicked, this, die::handler(this, &Form2::cmdEnd_Click));

    // "Fairness…" and "Copy as CSV" in the report's context menu, for the
    // last batch; they only read what Roll and Clear List announce. The
    // window also judges the whole list, read only while it shows it, and
    // the list's own "Fairness…" opens it on the list.
    auto *fairnessEntries = new fairness::FairnessActions({fairness::Scope::LastBatch, fairness::Scope::SimulationList},
                                                          [this] { return txtOP->text(); }, this);
    Text1->addContextMenuAction(fairnessEntries->fairnessAction(fairness::Scope::LastBatch));
    Text1->addContextMenuAction(fairnessEntries->copyCsvAction());
    connect(this, &Form2::batchRolled, fairnessEntries, &fairness::FairnessActions::batchRolled);
    connect(this, &Form2::listsCleared, fairnessEntries, &fairness::FairnessActions::listCleared);
    connect(txtOP, &textbox::TextBox::textChanged, fairnessEntries, &fairness::FairnessActions::listChanged);
    txtOP->addContextMenuAction(fairnessEntries->fairnessAction(fairness::Scope::SimulationList));

    txtINP->setFocus();
}

void Form2::cmdRoll_Click()
{
    die::SkipOnError step;
    std::int16_t count = 0;
    step([&] { faceCounts.fill(0); });
    step([&] { count = die::ToInteger16(die::TextToNumber(txtINP->text())); });
    step([&] { cmdTab->setFocus(); });
    step([&] {
        if (Check1->checkState() == Qt::Checked)
            setCursor(Qt::WaitCursor);
    });
    step([&] { RollBatch(count); });
    for (int face = 1; face <= 6; ++face) {
        step([&] {
            Text1->append(QStringLiteral("\r\n") + die::NumberToText(face) + QStringLiteral(" - ")
                          + die::NumberToText(faceCounts[std::size_t(face - 1)]));
        });
    }
    step([&] { unsetCursor(); });
    step([&] {
        const auto times = [&](int face) { return QString::number(faceCounts[std::size_t(face - 1)], 'f', 0); };
        const int rolls = std::max<int>(count, 0);
        const QString batch = rolls == 1 ? tr("1 roll") : tr("%1 rolls").arg(rolls);
        die::speakResult(cmdTab, tr("%1: ones %2, twos %3, threes %4, fours %5, fives %6, sixes %7")
                                     .arg(batch, times(1), times(2), times(3), times(4), times(5), times(6)));
    });
    emit batchRolled(faceCounts);
}

void Form2::RollBatch(std::int16_t count)
{
    die::SkipOnError step;
    step([&] { die::ReseedFromClock(); });

    // The values are gathered and written to the list once, as appending
    // them one at a time would leave it.
    die::ListTail values;
    step([&] { values = die::ListTail(txtOP->capacity() - txtOP->length(), count); });
    for (int k = 1; k <= count; ++k) {
        die::FaceValue v = 0;
        step([&] { v = die::DrawFace(); });
        step([&] {
            if (v < 1 || v > 6)
                throw die::Failure(die::Failure::Kind::SubscriptOutOfRange);
            faceCounts[std::size_t(v - 1)] += 1;
        });
        step([&] { values.append(v); });
    }
    step([&] { txtOP->append(values.take()); });
}

void Form2::Command2_Click()
{
    txtOP->clear();
    Text1->clear();
    cmdTab->setFocus();
    die::speakResult(cmdTab, tr("List and report cleared"));
    emit listsCleared();
}

void Form2::cmdEnd_Click()
{
    die::EndProgram();
}

} // namespace rondelayadv
