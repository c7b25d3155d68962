#pragma once

// The top-level windows of both programs, for the desktop suites that check
// every window alike: Rondelay's window and Rondelay Adv's two.

#include "full-program/form1.h"
#include "full-program/form2.h"
#include "single-roll-program/form1.h"
#include "textbox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace programwindows {

struct WindowKind {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

inline std::vector<WindowKind> all()
{
    return {{"rondelay Form1", [] { return std::unique_ptr<QWidget>(new rondelay::Form1); }},
            {"rondelay-adv Form1", [] { return std::unique_ptr<QWidget>(new rondelayadv::Form1); }},
            {"rondelay-adv Form2", [] { return std::unique_ptr<QWidget>(new rondelayadv::Form2); }}};
}

// The programs' main windows, the ones with a pip board.
inline std::vector<WindowKind> mainWindows()
{
    auto windows = all();
    windows.pop_back();
    return windows;
}

// The text a control shows and the rectangle it has for it, in the
// control's coordinates, or an empty text for controls without one.
struct Caption {
    QString text;
    QRect room;
};

inline Caption captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return {label->text(), label->contentsRect()};
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // What the box shows inside its frame and text margins.
        QRect room = edit->rect().adjusted(2, 1, -2, -1).marginsRemoved(edit->textMargins());
        return {edit->text(), room};
    }
    if (auto *box = qobject_cast<textbox::TextBox *>(control))
        return {box->text(), box->viewport()->geometry()};
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        return {button->text(), button->style()->subElementRect(contents, &option, button)};
    }
    return {};
}

} // namespace programwindows
