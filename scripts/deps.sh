#!/usr/bin/env bash
# Installs the Debian packages that Rondelay needs, skipping those already
# installed:
#   scripts/deps.sh run    what building, running, installing and packaging
#                          the two programs needs
#   scripts/deps.sh fuzz   that, and the compiler that scripts/fuzz.sh builds
#                          the fuzzing targets with
#   scripts/deps.sh test   those, and what the tests and benchmarks add (the
#                          default)
# Installing needs root: it runs as root, or through sudo; where there is
# no sudo (a minimal Debian has none), it prints what to run as root.
set -euo pipefail

usage="usage: $0 [run|fuzz|test]"
tier=${1:-test}
[ "$tier" = run ] || [ "$tier" = fuzz ] || [ "$tier" = test ] || { echo "$usage" >&2; exit 2; }

run_packages=(
    # build (Qt Charts draws the fairness window's bar chart)
    cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev libgl-dev libxcb1-dev libxcb-randr0-dev libx11-dev
    # Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev does not pull in
    libqt6opengl6-dev
    # run time: the stand-ins for the windows' two typefaces, and Qt's Wayland
    # platform for a desktop that offers no X server
    fonts-liberation2 fonts-comic-neue qt6-wayland
    # packaging: dpkg-shlibdeps finds the .deb's run-time dependencies (CPack needs file for it)
    dpkg-dev file
)
fuzz_packages=(
    # libFuzzer targets, built with clang and its run time
    clang-14 libclang-rt-14-dev
)
test_packages=(
    # benchmarks
    libbenchmark-dev
    # packaging: lintian checks the package against Debian's policy, devscripts brings hardening-check
    lintian devscripts
    # tests: a real X server and window manager, driven as a person would
    xvfb icewm openbox xdotool xclip x11-utils imagemagick
    # tests: what a copy of a program looks up, traced
    strace
    # tests: monitors switched on and off (xrandr) on an X server with no
    # hardware (X.Org's dummy driver), and X resources (xrdb)
    x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy
    # tests: a desktop colour scheme (qt6ct's dark one)
    qt6ct
    # tests: a private session bus with the AT-SPI bus, read through pyatspi and
    # by the Orca screen reader, whose speech goes through speech-dispatcher to
    # espeak-ng and into a transcript
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng
    # tests: a Wayland desktop (Weston, headless) with and without Xwayland
    weston xwayland
    # tests: a fresh Debian 12 root to follow the README in (tests/setup/fresh-root.sh)
    debootstrap
    # tests: the menu entries and the AppStream metainfo validate
    desktop-file-utils appstream
    # tests: a battery over the generator's raw output
    dieharder
    # tests: a locale whose decimal point is a comma (made below)
    locales
)

packages=("${run_packages[@]}")
[ "$tier" = run ] || packages+=("${fuzz_packages[@]}")
[ "$tier" != test ] || packages+=("${test_packages[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
# The number tests read numbers under German conventions too.
make_locale=
if [ "$tier" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    make_locale=yes
fi
[ ${#missing[@]} -gt 0 ] || [ -n "$make_locale" ] || exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        {
            echo "$0: installing needs root, and sudo is not installed. As root, run:"
            [ ${#missing[@]} -eq 0 ] ||
                echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
            [ -z "$make_locale" ] || echo "    localedef -i de_DE -f UTF-8 de_DE.UTF-8"
        } >&2
        exit 1
    fi
    as_root=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ -n "$make_locale" ]; then
    echo "Making the locale de_DE.UTF-8"
    "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
