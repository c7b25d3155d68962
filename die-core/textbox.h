#pragma once

// The windows' multi-line text boxes: an ordinary editable box whose lines
// wrap at its width, with a vertical scroll bar, holding one text that the
// program reads whole, replaces whole or extends at its end. A line break
// in the text is CR LF.

#include <QPlainTextEdit>

namespace die {

class TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    // The most characters a box holds; growing a text past it fails.
    static constexpr qsizetype kCapacity = 20'000'000;

    explicit TextBox(QWidget *parent = nullptr);

    QString text() const;
    qsizetype length() const;

    // Both throw Failure(OutOfStringSpace), leaving the box as it was, when
    // the text would be longer than kCapacity.
    void setText(const QString &text);
    void append(QStringView tail);
};

} // namespace die
