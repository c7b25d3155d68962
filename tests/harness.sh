# What the suite's bash scripts share, sourced: when a test may skip, and
# the folders that a test keeps its files in.

# Exit status that CTest reads as "skipped" (SKIP_RETURN_CODE).
HARNESS_SKIP=77

# Skips the test, saying why. Under CI (CI=true) that fails it instead:
# scripts/deps.sh test has installed everything the tests use, so a skip
# there is a broken set-up, and CTest would count it as no failure.
skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*; under CI nothing may be skipped" >&2
        exit 1
    fi
    echo "SKIP: $*" >&2
    exit $HARNESS_SKIP
}

# Makes FOLDER the home of everything started from here on: HOME and the XDG
# folders inside it, XDG_RUNTIME_DIR and TMPDIR beside them. What the
# programs and the tools they start save, cache or leave there (Qt's and
# fontconfig's caches, a window manager's log, the settings that a session
# bus's services write, a temporary file not removed) goes with the folder,
# never to the user's own.
use_own_home() {
    local folder=$1
    export HOME=$folder/home TMPDIR=$folder/tmp XDG_RUNTIME_DIR=$folder/runtime
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
