#pragma once

// Starting and ending a program.
//
// runProgram() builds the application without handing it the command line
// (the programs take no arguments, and Qt's own options such as -style or
// -stylesheet must not change what they open), installs the font
// substitutes, creates the first window and runs until EndProgram(). Where
// there is no display to show the window on, it says so and returns 1
// before any of that.
//
// Qt takes its plugins from its installed plugin folder and the folders of
// the user's QT_PLUGIN_PATH only, never from the program's own folder, and
// its folders from the qt.conf built into the program (qt.conf.in), never
// from one beside it: a copy of a program runs no plugin placed around it.

#include "onerror.h"
#include "platformchoice.h"

#include <QApplication>

#include <memory>

namespace die {

// Ends the whole program at once: every window disappears, no further input
// reaches any handler, and nothing is saved. `status` is the exit status.
void EndProgram(int status = 0);

// How often EndProgram() has been called in this process.
int endProgramCount() noexcept;

namespace detail {

// Takes the program's own folder out of Qt's plugin search; a base of
// Application, so that it runs before QApplication's constructor, which
// loads the first plugins.
struct InstalledPluginsOnly
{
    InstalledPluginsOnly();
};

} // namespace detail

class Application : private detail::InstalledPluginsOnly, public QApplication
{
public:
    // `programName` names the program to the window system (its WM_CLASS),
    // its desktop file (programName.desktop) and its icon in the icon theme.
    explicit Application(const char *programName);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs a program whose first window is a `Window`: it is created (its Load
// handler runs in its constructor), shown centred, and the event loop runs.
// Returns the program's exit status.
template <class Window>
int runProgram(const char *programName)
{
    if (!choosePlatform(programName))
        return 1;
    Application app(programName);
    noticePlatform(programName);
    std::unique_ptr<Window> window;
    runHandler([&] { window = std::make_unique<Window>(); });
    if (endProgramCount() > 0)
        return 1; // the window could not be created; the failure was shown
    window->showCentred();
    return app.exec();
}

} // namespace die
