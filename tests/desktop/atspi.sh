# The accessibility side of a test desktop, sourced after xsession.sh: a
# private session bus and the AT-SPI bus on it, so that Qt's bridge and a
# screen reader meet as they do on a user's desktop, apart from every other
# session on the machine. The buses and the services they start have the
# session's home (xsession.sh), so that what they save, such as the settings
# dconf writes for a screen reader, stays there. Call start_atspi_session
# after start_xsession.

# The system's Python, which the Debian pyatspi module belongs to.
atspi_python() {
    if [ -x /usr/bin/python3 ]; then echo /usr/bin/python3; else command -v python3; fi
}

start_atspi_session() {
    local launcher=
    for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher ""; do
        [ -z "$launcher" ] || [ -x "$launcher" ] && break
    done
    [ -n "$launcher" ] || skip_missing at-spi-bus-launcher "no AT-SPI bus can be started (at-spi2-core)"
    command -v dbus-daemon >/dev/null || skip_missing dbus-daemon "no session bus can be started"
    # The bus's socket in the session's runtime folder, and not in /tmp.
    dbus-daemon --session --nofork --nopidfile --address="unix:dir=$XDG_RUNTIME_DIR" --print-address=3 \
        3>"$xsession_dir/bus" >"$xsession_dir/dbus.log" 2>&1 &
    xsession_pids+=($!)
    wait_until 10 test -s "$xsession_dir/bus" || fail "the session bus did not start: $(cat "$xsession_dir/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$xsession_dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    "$launcher" --launch-immediately >"$xsession_dir/atspi.log" 2>&1 &
    xsession_pids+=($!)
    wait_until 10 atspi_bus_up || fail "the AT-SPI bus did not start: $(cat "$xsession_dir/atspi.log")"
    # Qt starts its bridge when a screen reader is running; the tests that
    # run none ask for it outright.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    note "session bus $DBUS_SESSION_BUS_ADDRESS with the AT-SPI bus"
}

atspi_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
