#include "program.h"

#include "fonts.h"
#include "programicon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include <algorithm>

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

// The folder of the running program, as QApplication finds it.
QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

bool userSearches(const QString &folder)
{
    const QStringList paths =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return std::any_of(paths.begin(), paths.end(),
                       [&](const QString &path) { return QDir(path).canonicalPath() == folder; });
}

} // namespace

// QApplication's constructor appends the program's folder to the library
// paths and, before it returns, loads the platform plugin, its theme and
// input methods from them; no code of the program's runs in between. It
// builds the list anew and replays on it only what was done to the list as
// it stood before the application existed (QT_PLUGIN_PATH's folders and
// the installed one): folders added to it, and folders taken out. So the
// program's folder is put into that list for a moment, through
// QT_PLUGIN_PATH, and taken out, and the constructor takes it out of its
// own. A user who names the folder in QT_PLUGIN_PATH asked for it, and
// keeps it.
detail::InstalledPluginsOnly::InstalledPluginsOnly()
{
    const QString folder = programFolder();
    if (folder.isEmpty() || userSearches(folder))
        return;
    const bool userSet = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray userPaths = qgetenv("QT_PLUGIN_PATH");
    QByteArray paths = QFile::encodeName(folder);
    if (!userPaths.isEmpty())
        paths += QDir::listSeparator().toLatin1() + userPaths;
    qputenv("QT_PLUGIN_PATH", paths);
    QCoreApplication::removeLibraryPath(folder);
    if (userSet)
        qputenv("QT_PLUGIN_PATH", userPaths);
    else
        qunsetenv("QT_PLUGIN_PATH");
}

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
