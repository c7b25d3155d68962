// The window-system platform the programs pick for themselves, from the
// environment they start in, whether there is a display at all, and what
// they say of the platform Qt started on.

#include "platformchoice.h"

#include <QTest>

#include <map>

using Environment = std::map<std::string, std::string>;
// The alias is needed here: the comma inside the map type would split it into two macro arguments.
Q_DECLARE_METATYPE(Environment)
using Choice = std::optional<die::EnvironmentSettings>;
// A Choice has two kinds of "nothing": nullopt says there is no display to use, while an engaged
// but empty set says a platform is there and no variable needs setting. The rows below keep the
// two apart.
Q_DECLARE_METATYPE(Choice)

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void settings_data();
    void settings();
    void notice_data();
    void notice();
};

void TestPlatformChoice::settings_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<Choice>("expected");

    const Choice none = std::nullopt;
    // Qt tries the platforms in the order listed, so each desktop names its own first and the
    // other as the fallback.
    const Choice x11 = die::EnvironmentSettings{{"QT_QPA_PLATFORM", "xcb;wayland"},
                                                {"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}};
    const Choice wayland = die::EnvironmentSettings{{"QT_QPA_PLATFORM", "wayland;xcb"},
                                                    {"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}};

    QTest::newRow("X11 desktop") << Environment{{"DISPLAY", ":0"}} << x11;
    // With both displays offered, DISPLAY decides, even though the session type says wayland.
    QTest::newRow("Wayland desktop with Xwayland")
        << Environment{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}} << x11;
    QTest::newRow("Wayland alone") << Environment{{"WAYLAND_DISPLAY", "wayland-0"}} << wayland;
    QTest::newRow("Wayland session, default socket") << Environment{{"XDG_SESSION_TYPE", "wayland"}} << wayland;
    // A variable set to the empty string counts as unset, so the choice falls through to
    // WAYLAND_DISPLAY.
    QTest::newRow("an empty DISPLAY is none")
        << Environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}} << wayland;
    QTest::newRow("no window system") << Environment{} << none;
    // Unlike wayland, the x11 session type does not stand in for a missing display variable.
    QTest::newRow("X11 session type alone") << Environment{{"XDG_SESSION_TYPE", "x11"}} << none;
    QTest::newRow("empty DISPLAY and WAYLAND_DISPLAY")
        << Environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}} << none;
    QTest::newRow("decoration settings are no display")
        << Environment{{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}} << none;
    QTest::newRow("the user's platform stands")
        << Environment{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}
        << Choice{die::EnvironmentSettings{}};
    QTest::newRow("the user's platform needs no display")
        << Environment{{"QT_QPA_PLATFORM", "offscreen"}} << Choice{die::EnvironmentSettings{}};
    QTest::newRow("an empty platform is none named") << Environment{{"QT_QPA_PLATFORM", ""}} << none;
    // Only the platform is set; adding the usual disabling variable would override the decoration
    // named here.
    QTest::newRow("the user's decoration stands")
        << Environment{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_WAYLAND_DECORATION", "bradient"}}
        << Choice{die::EnvironmentSettings{{"QT_QPA_PLATFORM", "wayland;xcb"}}};
    QTest::newRow("the user's choice on decorations stands")
        << Environment{{"DISPLAY", ":0"}, {"QT_WAYLAND_DISABLE_WINDOWDECORATION", "0"}}
        << Choice{die::EnvironmentSettings{{"QT_QPA_PLATFORM", "xcb;wayland"}}};
}

void TestPlatformChoice::settings()
{
    QFETCH(Environment, environment);
    QFETCH(Choice, expected);
    // Answers from the row's map instead of the process environment. An absent name gives nullopt
    // and a variable set to nothing gives an empty string, so platformSettings can be tested on
    // both.
    const auto lookup = [&](const char *name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    };
    QCOMPARE(die::platformSettings(lookup), expected);
}

void TestPlatformChoice::notice_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("noticed");

    // Qt names a platform after the plugin key it was started with.
    QTest::newRow("Wayland") << "wayland" << true;
    QTest::newRow("Wayland through EGL") << "wayland-egl" << true;
    QTest::newRow("Wayland through Broadcom's EGL") << "wayland-brcm" << true;
    QTest::newRow("X11, Xwayland included") << "xcb" << false;
    QTest::newRow("offscreen") << "offscreen" << false;
    QTest::newRow("minimal") << "minimal" << false;
    QTest::newRow("a name that only contains wayland") << "xwayland" << false;
    QTest::newRow("no platform") << "" << false;
}

void TestPlatformChoice::notice()
{
    QFETCH(QString, platform);
    QFETCH(bool, noticed);
    const std::optional<std::string> notice = die::platformNotice(platform.toStdString());
    QCOMPARE(notice.has_value(), noticed);
    if (notice) {
        // One line, which says whose choice the title bar and the place are.
        QVERIFY(!notice->empty());
        QCOMPARE(notice->find('\n'), std::string::npos);
        QVERIFY(notice->find("Wayland") != std::string::npos);
        QVERIFY(notice->find("compositor") != std::string::npos);
    }
}

// No application object is made, so no platform plugin is loaded and the suite runs without a
// display.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
