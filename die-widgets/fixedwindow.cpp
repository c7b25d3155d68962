#include "fixedwindow.h"

#include "fonts.h"
#include "groupframe.h"
#include "program.h"
#include "spokenresult.h"
#include "textbox.h"
#include "windowhints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace die {

FixedWindow::FixedWindow(const QString &caption, int clientWidthTwips, int clientHeightTwips,
                         CloseRequest onClose)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_onClose(onClose)
{
    setWindowTitle(caption);
    // Controls without a font of their own keep the windows' classic
    // default, the sans serif at 8.25 pt (11 pixels).
    setFont(sansSerifFont(kDefaultPixels));
    setFixedSize(twipsToPixels(clientWidthTwips, clientHeightTwips));

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Keys reach the focused control first; the application-wide filter
    // lets the window see Enter and Esc before any control eats them.
    qApp->installEventFilter(this);
}

void FixedWindow::showCentred()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()).topLeft());
        requestCaptionOnlyTitleBar(this);
    }
    show();
    raise();
    activateWindow();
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
    QPalette face = button->palette();
    face.setColor(QPalette::Button, Qt::white);
    button->setPalette(face);
    return button;
}

QLabel *FixedWindow::addLabel(const char *name, const QString &caption, const TwipsRect &where,
                              const QFont &font, Qt::Alignment alignment, QWidget *container)
{
    auto *label = new QLabel(caption, container ? container : this);
    placeControl(label, name, where);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->setAutoFillBackground(true); // opaque, so a label drawn over another hides it
    return label;
}

QLineEdit *FixedWindow::addCountBox(const char *name, const TwipsRect &where)
{
    auto *box = new QLineEdit(QStringLiteral("0"), this);
    placeControl(box, name, where);
    box->setFont(sansSerifFont());
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(tr("Number of rolls"));
    return box;
}

TextBox *FixedWindow::addTextBox(const char *name, const TwipsRect &where, const QString &accessibleName)
{
    auto *box = new TextBox(this);
    placeControl(box, name, where);
    box->setAccessibleName(accessibleName);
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

QPushButton *FixedWindow::addFocusSink(const TwipsRect &where)
{
    auto *sink = new QPushButton(QStringLiteral("Command1"), this);
    placeControl(sink, "cmdTab", where);
    sink->setAutoDefault(false);
    sink->setFocusPolicy(Qt::StrongFocus);
    addResultNotice(sink);
    return sink;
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

bool FixedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    return pressButtonForKey(key->key());
}

bool FixedWindow::pressButtonForKey(int key)
{
    QPushButton *target = nullptr;
    if (key == Qt::Key_Escape) {
        target = m_cancelButton;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        target = focused ? focused : m_defaultButton.data();
    }
    if (!target)
        return false;
    target->click();
    return true;
}

} // namespace die
