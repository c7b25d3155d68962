#pragma once

// Which of Qt's window-system platforms the programs start on, chosen before
// QApplication exists and only when the user has not named one.
//
// Under X11, including Xwayland on a Wayland desktop, the window manager
// reads the title-bar hints (windowhints.h) and honours a program's own
// placement, so X11 is preferred wherever a display is offered. On a desktop
// with Wayland alone, Qt's client-side decoration would draw minimise,
// maximise and close buttons that the windows must not have; it is switched
// off, and a compositor that decorates windows itself still does so.
//
// Where neither a display nor a platform is given, Qt would try X11, fail,
// and abort with advice to reinstall; the programs say instead that there
// is no display. Where they end up on Wayland (no X server answered, or the
// user named it), they say once what the windows lose there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace die {

using EnvironmentLookup = std::function<std::optional<std::string>(const char *name)>;
using EnvironmentSettings = std::vector<std::pair<std::string, std::string>>;

// The variables to set, given the environment as `lookup` reads it, or
// nothing when it offers no display and names no platform.
std::optional<EnvironmentSettings> platformSettings(const EnvironmentLookup &lookup);

// Applies platformSettings() to this process's environment. Where there is
// no display, says so on standard error, naming `programName`, and returns
// false.
bool choosePlatform(const char *programName);

// What the windows lose on the platform Qt started on, `platformName` as
// QGuiApplication::platformName() gives it: one line, or nothing where they
// keep their title bar and their place.
std::optional<std::string> platformNotice(std::string_view platformName);

// Says platformNotice() of the running application's platform on standard
// error, naming `programName`.
void noticePlatform(const char *programName);

} // namespace die
