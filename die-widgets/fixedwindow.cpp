#include "fixedwindow.h"

#include "clickshortcut.h"
#include "fonts.h"
#include "groupframe.h"
#include "lightscheme.h"
#include "placement.h"
#include "program.h"
#include "spokenresult.h"
#include "textbox.h"
#include "whitefacestyle.h"
#include "windowhints.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace die {

FixedWindow::FixedWindow(const QString &caption, int clientWidthTwips, int clientHeightTwips,
                         CloseRequest onClose)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_onClose(onClose)
{
    setWindowTitle(caption);
    // Controls without a font of their own keep the windows' classic
    // default, the sans serif at 8.25 pt (11 pixels).
    setFont(sansSerifFont(kDefaultPixels));
    m_fixedSize = twipsToPixels(clientWidthTwips, clientHeightTwips);
    setFixedSize(m_fixedSize);

    // Every control inherits it; popups such as context menus are windows
    // of their own and keep the desktop's.
    setPalette(lightScheme());
    setAutoFillBackground(true);
}

void FixedWindow::showCentred(const QWidget *from)
{
    m_from = from;
    if (!m_shownBefore) {
        m_shownBefore = true;
        m_screen = openingScreen(from);
        // Placed before the native window exists, so that it is made on
        // that screen at its density and X11 window managers take the place
        // for the frame's corner; then, where the window manager tells the
        // frame beforehand, placed exactly before it shows.
        placeOnScreen({});
        requestCaptionOnlyTitleBar(this);
        watchForForeignDestroy(this, [this] { nativeWindowDestroyed(); });
        // A monitor switched off, moved or made smaller takes none of the
        // windows on it along.
        followMonitors(this, [this] { return m_from.data(); });
        m_awaitingFirstShow = true;
        m_firstShow = showFramed(
            this, [this](const QMargins &frame) { placeOnScreen(frame); },
            [this] {
                m_awaitingFirstShow = false;
                showAndActivate();
            });
        return;
    }
    if (m_awaitingFirstShow)
        return; // it shows once the window manager has answered
    placeWindowAgain(this, knownFrame(this), m_from);
    showAndActivate();
}

void FixedWindow::showAndActivate()
{
    // show() alone leaves a minimised window iconic.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void FixedWindow::placeOnScreen(const QMargins &frame)
{
    placeWindow(this, m_screen ? m_screen.data() : QGuiApplication::primaryScreen(), frame);
}

void FixedWindow::nativeWindowDestroyed()
{
    // As a close request. A window that lives on gets a new native window,
    // with its hints, when it is shown again.
    close();
    if (m_onClose == CloseRequest::Hides) {
        delete m_firstShow;
        m_awaitingFirstShow = false;
        destroy();
        m_shownBefore = false;
    }
}

QPushButton *FixedWindow::addWhiteButton(const char *name, const QString &caption, const TwipsRect &where,
                                         QWidget *container)
{
    auto *button = new QPushButton(caption, container ? container : this);
    placeControl(button, name, where);
    button->setFont(sansSerifFont());
    button->setAutoDefault(false);
    // Reached with the mouse only, never with Tab, and a click leaves the
    // keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyle(WhiteFaceStyle::instance());
    return button;
}

QLabel *FixedWindow::addLabel(const char *name, const QString &caption, const TwipsRect &where,
                              const QFont &font, Qt::Alignment alignment, QWidget *container)
{
    auto *label = new QLabel(caption, container ? container : this);
    placeControl(label, name, where);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setAutoFillBackground(true); // opaque, so a label drawn over another hides it
    return label;
}

QLineEdit *FixedWindow::addCountBox(const char *name, const TwipsRect &where)
{
    // The text comes after the font: QLineEdit shapes the text it is built
    // with in the application's font, work thrown away at once.
    auto *box = new QLineEdit(this);
    placeControl(box, name, where);
    box->setFont(sansSerifFont());
    box->setText(QStringLiteral("0"));
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(tr("Number of rolls"));
    return box;
}

textbox::TextBox *FixedWindow::addTextBox(const char *name, const TwipsRect &where, const QString &accessibleName)
{
    auto *box = new textbox::TextBox(this);
    placeControl(box, name, where);
    box->setAccessibleName(accessibleName);
    // The style draws the scroll bar from the button, window and text
    // colours, which the window's scheme makes white and black: in the
    // standard palette it keeps the toolkit's own grey groove and slider.
    box->verticalScrollBar()->setPalette(standardLightPalette());
    return box;
}

QLabel *FixedWindow::addTitle(const TwipsRect &where)
{
    return addLabel("Label3", tr("Pipcaster Program"), where, titleFont(), Qt::AlignLeft);
}

QFrame *FixedWindow::addFrame(const char *name, const TwipsRect &where)
{
    auto *frame = new GroupFrame(this);
    placeControl(frame, name, where);
    return frame;
}

QPushButton *FixedWindow::addFocusSink(const TwipsRect &where, const QString &noResult)
{
    auto *sink = new FocusSink(noResult, this);
    placeControl(sink, "cmdTab", where);
    sink->setAutoDefault(false);
    sink->setFocusPolicy(Qt::StrongFocus);
    m_focusSink = sink;
    return sink;
}

void FixedWindow::addShortcut(QPushButton *button, const QKeySequence &keys)
{
    addClickShortcut(button, keys);
    m_shortcuts << keys.toString(QKeySequence::NativeText) + QLatin1Char(' ') + button->text().trimmed();
    // A screen reader says the window's description as the window becomes
    // active, and the sink's when Tab brings the focus there.
    const QString told = tr("Shortcuts: %1").arg(m_shortcuts.join(QStringLiteral(", ")));
    setAccessibleDescription(told);
    if (auto *sink = qobject_cast<FocusSink *>(m_focusSink))
        sink->setShortcuts(told);
}

void FixedWindow::placeControl(QWidget *widget, const char *name, const TwipsRect &where)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where.toPixels());
}

void FixedWindow::closeEvent(QCloseEvent *event)
{
    switch (m_onClose) {
    case CloseRequest::EndsProgram:
        event->ignore();
        EndProgram();
        break;
    case CloseRequest::Hides:
        event->accept();
        break;
    }
}

void FixedWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Full screen and maximised would change the size; a window manager may
    // apply them although the size hints forbid it (IceWM's Alt+F11).
    static constexpr Qt::WindowStates resizing = Qt::WindowFullScreen | Qt::WindowMaximized;
    if (event->type() == QEvent::WindowStateChange && (windowState() & resizing)) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~resizing); }, Qt::QueuedConnection);
    }
}

void FixedWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize from outside (a window manager, another client) is undone.
    if (size() != m_fixedSize) {
        QMetaObject::invokeMethod(
            this, [this] { if (size() != m_fixedSize) resize(m_fixedSize); }, Qt::QueuedConnection);
    }
}

void FixedWindow::keyPressEvent(QKeyEvent *event)
{
    if (!pressButtonForKey(*event))
        QWidget::keyPressEvent(event);
}

void FixedWindow::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added())
        watchKeysOf(event->child());
}

void FixedWindow::watchKeysOf(QObject *child)
{
    // Keys go to the focused control first. The window filters the key
    // presses of every widget inside it, each from the moment it is added,
    // and so learns of the widgets added inside those in turn.
    if (child->isWidgetType())
        child->installEventFilter(this);
}

bool FixedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        watchKeysOf(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    // A popup made inside the window (a context menu) is a window of its own.
    if (event->type() != QEvent::KeyPress || static_cast<QWidget *>(watched)->window() != this)
        return false;
    return pressButtonForKey(*static_cast<QKeyEvent *>(event));
}

bool FixedWindow::pressButtonForKey(const QKeyEvent &key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QPushButton *target = nullptr;
    if (key.key() == Qt::Key_Escape) {
        target = m_cancelButton;
    } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        target = focused ? focused : m_defaultButton.data();
    }
    if (!target)
        return false;
    target->click();
    return true;
}

} // namespace die
