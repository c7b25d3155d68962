/*
 * Holds line breaks as LF in the widget and converts at the boundary, so callers read CR LF back
 * from text().
 */
#include "textbox.h"

#include "failure.h"

#include <QTextCursor>

namespace die {

namespace {

QString toDisplay(QStringView text)
{
    return text.toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

QString TextBox::text() const
{
    return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

qsizetype TextBox::length() const
{
    // Counts a line break as two characters: "a", a break and "b" give 4, though the widget holds
    // 3.
    return text().size();
}

void TextBox::setText(const QString &text)
{
    if (text.size() > kCapacity)
        throw Failure(Failure::Kind::OutOfStringSpace);
    setPlainText(toDisplay(text));
}

void TextBox::append(QStringView tail)
{
    if (length() + tail.size() > kCapacity)
        throw Failure(Failure::Kind::OutOfStringSpace);
    // A cursor separate from the widget's own inserts at the end, so the user's selection is not
    // replaced.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(toDisplay(tail));
}

} // namespace die
