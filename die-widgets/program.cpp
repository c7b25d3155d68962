#include "program.h"

#include "fonts.h"

#include <QIcon>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

namespace die {

namespace {

int endCalls = 0;

// QApplication keeps references to its argc and argv for its whole life.
int argumentCount = 1;
char programNameBuffer[64];
char *arguments[] = {programNameBuffer, nullptr};

char **argumentsNaming(const char *programName)
{
    qstrncpy(programNameBuffer, programName, sizeof programNameBuffer);
    return arguments;
}

// The program's cube from the icon theme, so that a theme may restyle it;
// the same drawings are built in for desktops that have not installed them.
// The window carries the sizes title bars and task bars show: the window
// system copies every size into a property of each window, and window
// managers give up on one as large as the 256-pixel drawing makes it.
QIcon programIcon(const QString &name)
{
    constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};
    QIcon builtIn;
    for (const int size : kSizes)
        builtIn.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name), QSize(size, size));
    const QIcon themed = QIcon::fromTheme(name, builtIn);
    QIcon windowIcon;
    for (const int size : kSizes)
        windowIcon.addPixmap(themed.pixmap(QSize(size, size)));
    return windowIcon;
}

} // namespace

void EndProgram(int status)
{
    ++endCalls;
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    // Outside an event loop (a failure while the first window is built)
    // runProgram() sees the count instead; exit() there would end every
    // event loop started later, message boxes included.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(status);
}

int endProgramCount() noexcept
{
    return endCalls;
}

Application::Application(const char *programName)
    : QApplication(argumentCount, argumentsNaming(programName))
{
    setApplicationName(QStringLiteral("Rondelay"));
    setApplicationVersion(QStringLiteral("1.00"));
    // Task bars and docks pair a window with its menu entry by this name.
    setDesktopFileName(QString::fromLatin1(programName));
    setWindowIcon(programIcon(QString::fromLatin1(programName)));
    setQuitOnLastWindowClosed(false); // only EndProgram() ends the program
    installFontSubstitutions();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Once the program is ending, no further input reaches any handler.
    if (endCalls > 0 && event->isInputEvent())
        return true;
    return QApplication::notify(receiver, event);
}

} // namespace die
