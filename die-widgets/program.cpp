#include "program.h"

#include "fonts.h"
#include "programicon.h"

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
