#pragma once

// What every window of the programs has in common: a white client area of
// a fixed size given in twips that no window state or resize request
// changes, a caption and no title-bar buttons, its frame centred on first
// show, an optional default button (Enter) and cancel button (Esc), and a
// rule for close requests that come from the platform rather than from the
// window's own buttons (a native window destroyed by another program counts
// as one).

#include "twips.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class QFrame;
class QKeySequence;
class QLabel;
class QLineEdit;
class QScreen;

namespace textbox {
class TextBox;
}

namespace die {

class FixedWindow : public QWidget
{
    Q_OBJECT

public:
    enum class CloseRequest {
        EndsProgram, // as Exit does: no hidden process is left behind
        Hides,       // the window keeps its contents and can be shown again
    };

    FixedWindow(const QString &caption, int clientWidthTwips, int clientHeightTwips, CloseRequest onClose);

    // Shows the window, also when it was minimised: the first time, its
    // frame centred on the monitor it opens on (placement.h), that of
    // `from` when another window opened it, once the window manager has
    // said how large the frame is (windowhints.h); later, where the user
    // left it, unless that no longer lies on a monitor there is. The
    // window also comes back onto a monitor when the monitors change while
    // it shows.
    void showCentred(const QWidget *from = nullptr);

    // Enter presses the default button unless a push button holds the focus,
    // in which case Enter presses that one. Esc presses the cancel button
    // from any control. The window sees both before the control they are
    // typed into, which may take them for itself (a text box would break
    // the line).
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }

    // The controls the windows are built from. Each gets its layout name as
    // objectName and its place from its layout row, relative to `container`
    // (the window itself when none is given).

    // A visible push button with a white face, worked with the mouse.
    QPushButton *addWhiteButton(const char *name, const QString &caption, const TwipsRect &where,
                                QWidget *container = nullptr);
    // A label on white, black text.
    QLabel *addLabel(const char *name, const QString &caption, const TwipsRect &where, const QFont &font,
                     Qt::Alignment alignment, QWidget *container = nullptr);
    // A single-line box for a number of rolls, its text centred, "0" at first.
    QLineEdit *addCountBox(const char *name, const TwipsRect &where);
    // A multi-line text box; `accessibleName` says what it holds.
    textbox::TextBox *addTextBox(const char *name, const TwipsRect &where, const QString &accessibleName);
    // The program's underlined title above the cube.
    QLabel *addTitle(const TwipsRect &where);
    // A captionless frame drawn as a plain box.
    QFrame *addFrame(const char *name, const TwipsRect &where);
    // The focus sink "Command1": placed beyond the client area's right edge,
    // never seen, but visible and enabled so it can hold the keyboard focus.
    // It has no action. It tells a screen reader the results of clicks
    // (spokenresult.h), `noResult` until the first.
    QPushButton *addFocusSink(const TwipsRect &where, const QString &noResult);
    // A key shortcut that clicks `button` (clickshortcut.h). Tab never
    // reaches the button, so a screen reader is told the shortcuts as the
    // window opens and when Tab comes to the focus sink.
    void addShortcut(QPushButton *button, const QKeySequence &keys);

    // Places `widget` from its layout row, relative to its container.
    static void placeControl(QWidget *widget, const char *name, const TwipsRect &where);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchKeysOf(QObject *child);
    bool pressButtonForKey(const QKeyEvent &key);
    // Places the window so that its frame, of `frame` around the client
    // area, lies centred on m_screen.
    void placeOnScreen(const QMargins &frame);
    void showAndActivate();
    void nativeWindowDestroyed();

    CloseRequest m_onClose;
    QSize m_fixedSize;
    bool m_shownBefore = false;
    QPointer<QScreen> m_screen;         // where it is first placed
    QPointer<const QWidget> m_from;     // the window that last showed it
    QPointer<QObject> m_firstShow;      // follows the first show until framed
    bool m_awaitingFirstShow = false;   // until the window manager answers
    QPointer<QPushButton> m_focusSink;
    QStringList m_shortcuts; // "Ctrl+R Roll", ...
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

} // namespace die
