#include "platformchoice.h"

#include <cstdlib>

namespace die {

namespace {

bool given(const EnvironmentLookup &lookup, const char *name)
{
    const std::optional<std::string> value = lookup(name);
    return value && !value->empty();
}

} // namespace

EnvironmentSettings platformSettings(const EnvironmentLookup &lookup)
{
    if (given(lookup, "QT_QPA_PLATFORM"))
        return {};

    EnvironmentSettings settings;
    // Each list names a fallback, for a display that cannot be reached or a
    // platform plugin that is not installed.
    if (given(lookup, "DISPLAY"))
        settings.emplace_back("QT_QPA_PLATFORM", "xcb;wayland");
    else if (given(lookup, "WAYLAND_DISPLAY") || lookup("XDG_SESSION_TYPE") == std::optional<std::string>("wayland"))
        settings.emplace_back("QT_QPA_PLATFORM", "wayland;xcb");
    else
        return {};

    if (!given(lookup, "QT_WAYLAND_DISABLE_WINDOWDECORATION") && !given(lookup, "QT_WAYLAND_DECORATION"))
        settings.emplace_back("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    return settings;
}

void choosePlatform()
{
    const EnvironmentSettings settings = platformSettings([](const char *name) -> std::optional<std::string> {
        const char *value = std::getenv(name);
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
    for (const auto &[name, value] : settings)
        setenv(name.c_str(), value.c_str(), 1);
}

} // namespace die
