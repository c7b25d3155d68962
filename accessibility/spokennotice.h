#pragma once

// Words a screen reader speaks at once, whatever has the keyboard focus: a
// notification inside the widget that owns it, which shows with the words.
// It lies in a status bar of its own, so the words are heard without the
// word "notification" before them; both are a pixel wide, draw nothing and
// take neither the mouse nor the focus. (Qt 6.4 has no announcement event,
// and its AT-SPI bridge sends a name change without the new name, which
// Orca cannot speak.)

#include <QWidget>

class QString;

namespace accessibility {

class SpokenNotice : public QWidget
{
    Q_OBJECT

public:
    // A notice inside `owner`, silent until it first speaks.
    explicit SpokenNotice(QWidget *owner);

    // Speaks `words`, the same words twice too.
    void say(const QString &words);

private:
    QWidget *m_notification = nullptr;
};

} // namespace accessibility
