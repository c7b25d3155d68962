#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Rondelay
# need, skipping those already installed. Uses sudo when not run as root.
set -euo pipefail

packages=(
    # build (Qt Charts draws the fairness window's bar chart)
    cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev libgl-dev libxcb1-dev libx11-dev
    libbenchmark-dev
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev does not pull in
    libqt6opengl6-dev
    # packaging: dpkg-shlibdeps finds the .deb's run-time dependencies (CPack needs file for it);
    # lintian checks the package against Debian's policy, devscripts brings hardening-check
    dpkg-dev file lintian devscripts
    # run time: the stand-ins for the windows' two typefaces
    fonts-liberation2 fonts-comic-neue
    # tests: a real X server and window manager, driven as a person would
    xvfb icewm openbox xdotool xclip x11-utils imagemagick
    # tests: a private session bus with the AT-SPI bus, read through pyatspi and
    # by the Orca screen reader, whose speech goes through speech-dispatcher to
    # espeak-ng and into a transcript
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng
    # tests: a Wayland desktop (Weston, headless) with and without Xwayland, and Qt's Wayland platform
    weston xwayland qt6-wayland
    # tests: the menu entries and the AppStream metainfo validate
    desktop-file-utils appstream
    # tests: a battery over the generator's raw output; libFuzzer targets
    dieharder clang-14 libclang-rt-14-dev
    # tests: a locale whose decimal point is a comma (made below)
    locales
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests read numbers under German conventions too.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Making the locale de_DE.UTF-8"
    "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
