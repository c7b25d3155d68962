# The Orca screen reader on a test desktop, sourced after xsession.sh and
# atspi.sh: speech-dispatcher with a private configuration whose one output
# module hands each utterance to espeak-ng, which writes it as a wav file,
# and appends its text to a transcript. Skips where Orca or its speech is
# not installed (skip_missing); fails where they are but do not start.

orca_transcript=
orca_pid=

# Starts speech-dispatcher and Orca; sets orca_transcript, the file that
# holds one line for each utterance spoken.
start_orca() {
    local tool
    for tool in orca speech-dispatcher espeak-ng; do
        command -v "$tool" >/dev/null || skip_missing "$tool" "no screen reader can run"
    done
    local modules= dir
    for dir in /usr/lib/speech-dispatcher-modules /usr/lib/*/speech-dispatcher-modules; do
        [ -x "$dir/sd_generic" ] && modules=$dir && break
    done
    [ -n "$modules" ] || skip_missing sd_generic "speech-dispatcher has no output module to write a transcript"

    local speech=$xsession_dir/speech
    mkdir -p "$speech/config/modules" "$speech/wav"
    orca_transcript=$speech/transcript.txt
    : >"$orca_transcript"
    cat >"$speech/config/speechd.conf" <<CONF
LogLevel 2
LogDir "$speech"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule "transcript"
DefaultLanguage "en"
# The module plays nothing itself, but speech-dispatcher wants an audio
# output it can open; libao's opens without a sound server.
AudioOutputMethod "libao"
CONF
    # speech-dispatcher puts the text in $DATA, quoted for the shell.
    cat >"$speech/config/modules/transcript.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >>'$orca_transcript'; printf %s \'\$DATA\' | espeak-ng --stdin -w '$speech/wav/utterance.wav'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
CONF
    speech-dispatcher --run-single --timeout 0 --config-dir "$speech/config" --module-dir "$modules" \
        --communication-method unix_socket --socket-path "$speech/speechd.sock" --log-dir "$speech" \
        >"$speech/speechd.out" 2>&1 &
    xsession_pids+=($!)
    export SPEECHD_ADDRESS=unix_socket:$speech/speechd.sock
    wait_until 10 test -S "$speech/speechd.sock" || { cat "$speech"/*.log >&2; ls -la "$speech" >&2;
        fail "speech-dispatcher did not start: $(cat "$speech/speechd.out")"
    }

    # Orca refuses to start beside another Orca of the same user, on any
    # display; CTest runs the Orca tests one at a time (RESOURCE_LOCK).
    # A user's own screen reader is not a fault of the test, but CI has none.
    wait_until 60 no_other_orca || skip "another Orca runs for this user, and Orca runs only once per user"
    mkdir -p "$xsession_dir/orca-prefs"
    orca --user-prefs "$xsession_dir/orca-prefs" --debug-file "$xsession_dir/orca-debug.txt" \
        >"$xsession_dir/orca.log" 2>&1 &
    orca_pid=$!
    xsession_pids+=($orca_pid)
    wait_until 30 grep -q 'Screen reader on' "$orca_transcript" ||
        fail "Orca did not start: $(tail -n 20 "$xsession_dir/orca.log")"
    note "Orca speaks through speech-dispatcher into $orca_transcript"
    # Qt 6.4's AT-SPI bridge hands each key to the screen reader over D-Bus
    # and holds a copy until it answers; where the answer comes after the
    # call's timeout (the program busy meanwhile, as a sanitized build often
    # is), the copy is never freed (88 bytes and its text). In a sanitized
    # build the program under Orca is checked for every fault but that
    # leak, which the suites without Orca check.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
}

no_other_orca() {
    ! pgrep -u "$(id -u)" -x orca >/dev/null
}

# Waits up to `seconds` for an utterance matching the extended regular
# expression `pattern`, and prints the first such line without the full
# stop Orca ends its sentences with.
wait_spoken() {
    local seconds=$1 pattern=$2
    wait_until "$seconds" grep -Eq -- "$pattern" "$orca_transcript" || return 1
    grep -Em1 -- "$pattern" "$orca_transcript" | sed 's/\.$//'
}

# Lines spoken from now on: marks the transcript, so a later wait sees only
# what follows.
spoken_mark() {
    wc -l <"$orca_transcript"
}

# Waits up to `seconds` for an utterance after line `mark` that matches
# `pattern`, and prints it as wait_spoken does.
wait_spoken_after() {
    local mark=$1 seconds=$2 pattern=$3
    wait_until "$seconds" bash -c "tail -n +$((mark + 1)) '$orca_transcript' | grep -Eq -- '$pattern'" || return 1
    tail -n +$((mark + 1)) "$orca_transcript" | grep -Em1 -- "$pattern" | sed 's/\.$//'
}

# Waits for an utterance after line `mark` that matches `pattern`, lets
# the speech settle, and fails unless exactly one utterance matches; prints
# it as wait_spoken does. `what` names it in the failure.
heard_once() {
    local mark=$1 pattern=$2 what=$3 said count
    said=$(wait_spoken_after "$mark" 10 "$pattern") || fail "Orca did not speak $what"
    sleep 1.5
    count=$(tail -n +$((mark + 1)) "$orca_transcript" | grep -Ec -- "$pattern" || true)
    [ "$count" = 1 ] || fail "Orca spoke $what $count times: $(tail -n +$((mark + 1)) "$orca_transcript" | tr '\n' '|')"
    printf '%s\n' "$said"
}

# As heard_once, and the utterance is what `pattern` matches and nothing
# more: no role, no description after it.
# Returns non-zero on a fault, so that a caller whose output goes elsewhere
# exits, and shows the transcript, where its output is the script's own.
heard_alone() {
    local mark=$1 pattern=$2 what=$3 said
    said=$(heard_once "$mark" "$pattern" "$what") || return 1
    if ! [[ $said =~ ^($pattern)$ ]]; then
        echo "FAIL: Orca said \"$said\" for $what, more than the words" >&2
        return 1
    fi
    printf '%s\n' "$said"
}

# Fails if an utterance after line `mark` matches `pattern`; `what` names it.
never_heard() {
    local mark=$1 pattern=$2 what=$3 said
    said=$(tail -n +$((mark + 1)) "$orca_transcript" | grep -E -- "$pattern" || true)
    [ -z "$said" ] || fail "Orca said $what: \"$(tr '\n' '|' <<<"$said")\""
}

# Ends Orca at once. Asked to stop, it says goodbye first, which can wait
# long on a program that has gone; so it is killed before the rest.
stop_orca() {
    [ -z "$orca_pid" ] || { kill -KILL "$orca_pid" && wait "$orca_pid"; } 2>/dev/null || true
}

show_transcript() {
    echo "---- what Orca said"
    sed 's/^/    /' "$orca_transcript"
    echo "----"
}
