#pragma once

// A captionless frame drawn as a plain box around a few controls. To
// assistive technology it is a grouping of those controls, not a window of
// its own, so a screen reader presents the controls inside it as showing.

#include <QFrame>

namespace die {

class GroupFrame : public QFrame
{
    Q_OBJECT

public:
    explicit GroupFrame(QWidget *parent = nullptr);
};

} // namespace die
