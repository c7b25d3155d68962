/*
 * Chooses the Qt platform from the environment and writes the choice back to it.
 * platformSettings() only decides, reading through the lookup it is given; choosePlatform()
 * supplies getenv() and applies the result with setenv(), which must happen before QApplication
 * reads the variables.
 */
#include "platformchoice.h"

#include <cstdio>
#include <cstdlib>

namespace die {

namespace {

// A variable set to an empty string counts as not given.
bool given(const EnvironmentLookup &lookup, const char *name)
{
    const std::optional<std::string> value = lookup(name);
    return value && !value->empty();
}

} // namespace

std::optional<EnvironmentSettings> platformSettings(const EnvironmentLookup &lookup)
{
    // An empty list means there is nothing to change, unlike nullopt, which makes choosePlatform()
    // return false.
    if (given(lookup, "QT_QPA_PLATFORM"))
        return EnvironmentSettings{};

    EnvironmentSettings settings;
    // Each list names a fallback, for a display that cannot be reached or a
    // platform plugin that is not installed.
    if (given(lookup, "DISPLAY"))
        settings.emplace_back("QT_QPA_PLATFORM", "xcb;wayland");
    else if (given(lookup, "WAYLAND_DISPLAY") || lookup("XDG_SESSION_TYPE") == std::optional<std::string>("wayland"))
        settings.emplace_back("QT_QPA_PLATFORM", "wayland;xcb");
    else
        return std::nullopt;

    // Added to the X11 choice too, since its list can fall back to Wayland.
    if (!given(lookup, "QT_WAYLAND_DISABLE_WINDOWDECORATION") && !given(lookup, "QT_WAYLAND_DECORATION"))
        settings.emplace_back("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    return settings;
}

bool choosePlatform(const char *programName)
{
    const auto settings = platformSettings([](const char *name) -> std::optional<std::string> {
        const char *value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
    if (!settings) {
        std::fprintf(stderr, "%s: no graphical display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     programName);
        return false;
    }
    for (const auto &[name, value] : *settings)
        setenv(name.c_str(), value.c_str(), 1);
    return true;
}

} // namespace die
