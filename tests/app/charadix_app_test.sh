#!/usr/bin/env bash
# End-to-end checks of the charadix executable, one case per call:
#   charadix_app_test.sh CHARADIX CASE
# Each case is a function case_<Name> below; CTest registers one test per
# function (App.CharadixEndToEnd.<Name>) and runs them side by side, each in
# a data folder of its own. The cases: its steps and exit code, the catalogue
# the content road ends with, a second run reading what the first stored
# (its documents from the caches), an offline run after them reaching the
# same catalogue, a first launch offline asking retry or quit (for the deck
# list, and for decks it can't download), the log file staying empty on a
# clean run and holding one error line after a run that logs one, and no
# saved value lost when the process is killed with SIGKILL at any moment,
# and a launch link taken from the first argument by each process alone;
# the game's own headless start reaching the main menu, after which a
# launch is no first launch any more.
set -euo pipefail
exe=$1
name=${2:?which case}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($name): $*"; exit 1; }

export XDG_DATA_HOME=$work/data
data=$XDG_DATA_HOME/charadix

# A run that serves the bundled content and stores what it downloaded: the
# start of the cases that need caches.
first_run() {
    "$exe" >"$work/first.out" || fail "the first run exited $?: $(cat "$work/first.out")"
}

# A first launch without a network asks; quit (the flag, or the end of
# standard input) ends the run with 3 before anything is cached.
case_FirstLaunchOffline() {
    local answer rc
    for answer in "--no-internet quit" ""; do
        rc=0
        # shellcheck disable=SC2086
        "$exe" --offline $answer </dev/null >"$work/out" 2>"$work/err" || rc=$?
        [ "$rc" -eq 3 ] || fail "a first launch offline ('$answer') exited $rc, not 3: $(cat "$work/out")"
        grep -q '^No internet connection: the decks can.t be downloaded. Retry or quit?$' "$work/out" ||
            fail "no retry-or-quit question: $(cat "$work/out")"
        grep -q '^choice: quit$' "$work/out" || fail "the answer was not quit: $(cat "$work/out")"
        rm -rf "$data"
    done
}

# A first run, a second one reading its caches, and an offline one after
# them: the same catalogue every time.
case_RunsReadTheirCaches() {
    local out first_catalogue first_url
    out=$("$exe") || fail "first run exited $?"
    [ "$(grep -c '^\[[0-9]*\]' <<<"$out")" -eq 10 ] || fail "expected 10 step lines, got: $out"
    grep -q '^catalogue: [1-9][0-9]* decks in the deck list' <<<"$out" || fail "no catalogue: $out"
    grep -q '^  events valid now: ' <<<"$out" || fail "the catalogue ends early: $out"
    [ "$(tail -n 1 <<<"$out" | cut -c1-20)" = "  events valid now: " ] || fail "the run does not end with the catalogue: $out"
    first_catalogue=$(sed -n '/^catalogue: /,$p' <<<"$out")
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded.*, 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" || fail "first road: $out"
    grep -q 'launch 1 saved scrambled (the previous run saved 0)' <<<"$out" || fail "first run: $out"
    first_url=$(sed -n 's/^\[5\] content: serving the bundled content on \(http:\/\/127\.0\.0\.1:[0-9]*\/\) from .*/\1/p' <<<"$out")
    [ -n "$first_url" ] || fail "the bundled content is not served: $out"
    out=$("$exe") || fail "second run exited $?"
    # The second run keeps the address, which the caches know their files by.
    grep -qF "serving the bundled content on $first_url" <<<"$out" || fail "the address moved: $out"
    grep -q 'launch 2 saved scrambled (the previous run saved 1)' <<<"$out" || fail "second run: $out"
    # Every cached document is only checked (HEAD): the one download left is
    # the network probe.
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded; asked the server: 1 GET, [0-9]* HEAD (cache checks), 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" ||
        fail "the second run did not read from its caches: $(grep '^\[7\]' <<<"$out")"
    [ "$(sed -n '/^catalogue: /,$p' <<<"$out")" = "$first_catalogue" ] || fail "the second catalogue differs: $out"
    [ ! -s "$data/gameLog.txt" ] || fail "a clean run wrote to the log file: $(cat "$data/gameLog.txt")"
    if grep -a -q 'LAUNCH_COUNT' "$data/prefs.bin"; then fail "a plain key reached the preferences file"; fi
    # Offline after that: the same catalogue from the caches alone.
    out=$("$exe" --offline) || fail "--offline after two runs exited $?"
    # Offline nothing is sent, and the step says so.
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded from the caches; offline, nothing was sent; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" || fail "offline road: $out"
    grep -q '^\[10\] quit: data store saved, log file flushed after [0-9]* frames$' <<<"$out" || fail "quit step: $out"
    [ "$(sed -n '/^catalogue: /,$p' <<<"$out")" = "$first_catalogue" ] || fail "the offline catalogue differs: $out"
}

# A first launch whose decks never arrived (the deck list cached, no deck
# folder and no versions file), offline: the deck loading asks the same
# question; retry runs the deck step again, quit (the flag, an answer or
# the end of input) exits 3.
case_DecksNeverArrived() {
    local answer rc asked expected
    first_run
    rm -f "$data/versions"
    rm -rf "$data"/net.charadix.Deck.*
    for answer in "retry quit" "--no-internet quit" ""; do
        rc=0
        case $answer in
            # shellcheck disable=SC2086
            --*) "$exe" --offline $answer </dev/null >"$work/out" 2>"$work/err" || rc=$? ;;
            "") "$exe" --offline </dev/null >"$work/out" 2>"$work/err" || rc=$? ;;
            *) tr ' ' '\n' <<<"$answer" | "$exe" --offline >"$work/out" 2>"$work/err" || rc=$? ;;
        esac
        [ "$rc" -eq 3 ] || fail "decks that can't be downloaded offline ('$answer') exited $rc, not 3: $(cat "$work/out")"
        asked=$(grep -c '^No internet connection: the decks can.t be downloaded. Retry or quit?$' "$work/out" || true)
        expected=1
        [ "$answer" = "retry quit" ] && expected=2
        [ "$asked" -eq "$expected" ] || fail "'$answer': asked $asked times, not $expected: $(cat "$work/out")"
        grep -q '^\[7\] content road: the decks can.t be downloaded, quit$' "$work/out" ||
            fail "'$answer': no quit step: $(cat "$work/out")"
        if grep -q '^catalogue: ' "$work/out"; then fail "'$answer': a catalogue after quit: $(cat "$work/out")"; fi
    done
}

# Help, version, and what is refused: exit 2, the usage on stderr, nothing
# on stdout, nothing started.
case_CommandLine() {
    local args rc
    "$exe" --help | grep -q '^Usage: charadix' || fail "--help"
    "$exe" --version | grep -q '^charadix [0-9]' || fail "--version"
    for args in "--no-such-option" "foo" "--version extra" "--help extra" "--help --version" "-v" \
        "--content-url" "--content-url http://example.org/" "--content-url ftp://127.0.0.1/" \
        "--content-url https://user:pw@example.org/" "--content-url https://a.example/ --content-url https://b.example/" \
        "--offline --offline" "--help --offline" "--offline extra" "--no-internet" \
        "--no-internet maybe" "--no-internet quit --no-internet quit" "--headless --headless" \
        "--headless --no-internet quit" "--headless extra"; do
        rc=0
        # shellcheck disable=SC2086
        "$exe" $args >"$work/out" 2>"$work/err" || rc=$?
        [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
        [ ! -s "$work/out" ] || fail "'$args' wrote to stdout: $(cat "$work/out")"
        grep -q '^Usage: charadix' "$work/err" || fail "'$args' shows no usage: $(cat "$work/err")"
    done
    [ ! -e "$data" ] || fail "a refused command line made the data folder"
}

# Another server by address, or none: no server is started, the run ends
# well. (Offline, so that nothing leaves the machine; without a cached deck
# list for that address, the question is answered retry once, then quit.)
# The settings may name the server too; one the game must not use is set
# aside.
case_OtherServers() {
    local rc out
    first_run
    rc=0
    printf 'retry\nquit\n' | "$exe" --content-url https://cdn.example.org/content --offline >"$work/out" || rc=$?
    [ "$rc" -eq 3 ] || fail "--content-url with no cache for it exited $rc"
    grep -q '^\[5\] content: https://cdn.example.org/content/ (from --content-url), offline$' "$work/out" || fail "--content-url: $(cat "$work/out")"
    [ "$(grep -c '^The deck list can.t be loaded. Retry or quit?$' "$work/out")" -eq 2 ] || fail "retry did not ask again: $(cat "$work/out")"
    out=$("$exe" --offline) || fail "--offline exited $?"
    grep -q '^\[5\] content: offline, no content server started$' <<<"$out" || fail "--offline: $out"
    out=$("$exe" --content-url http://localhost:9/ --offline --no-internet quit) && fail "--content-url with --offline and no cache exited 0"
    grep -q 'http://localhost:9/ (from --content-url), offline' <<<"$out" || fail "--content-url --offline: $out"
    printf '{"content-base-url": "https://settings.example.org/"}' >"$data/settings.json"
    out=$("$exe" --offline --no-internet quit) && fail "a run with the address in the settings and no cache for it exited 0"
    grep -q 'content: https://settings.example.org/ (from the settings), offline' <<<"$out" || fail "the setting is not used: $out"
    printf '{"content-base-url": "http://settings.example.org/"}' >"$data/settings.json"
    out=$("$exe") || fail "a run with a plain-http address in the settings exited $?"
    grep -q 'serving the bundled content' <<<"$out" || fail "a plain-http setting was not set aside: $out"
}

# A damaged preferences file is an error the log file must keep: one line,
# and the player hears of it on standard error. The caches' dates went with
# it, yet an offline run still finds every cached document; a later run
# online dates them again.
case_DamagedPreferences() {
    local lines catalogue
    first_run
    catalogue=$(sed -n '/^catalogue: /,$p' "$work/first.out")
    printf 'not a preferences file' >"$data/prefs.bin"
    "$exe" --offline >"$work/out" 2>"$work/err" || fail "an offline run over a damaged preferences file exited $?: $(cat "$work/out")"
    lines=$(wc -l <"$data/gameLog.txt")
    [ "$lines" -ge 1 ] || fail "expected a log line, got $lines"
    grep -q '"type":"Error"' "$data/gameLog.txt" || fail "the log line is not an error: $(cat "$data/gameLog.txt")"
    grep -q "^charadix: Preferences file .* is corrupt" "$work/err" || fail "nothing said on stderr: $(cat "$work/err")"
    grep -q "caches' dates went with it" "$work/err" || fail "the caches are not mentioned: $(cat "$work/err")"
    [ "$(sed -n '/^catalogue: /,$p' "$work/out")" = "$catalogue" ] || fail "offline after the reset: $(cat "$work/out")"
    # Online again: everything is fetched with its date; offline after that
    # reads the caches as usual.
    "$exe" >"$work/out" 2>"$work/err" || fail "the online run after the reset exited $?"
    [ ! -s "$work/err" ] || fail "a clean run wrote to stderr: $(cat "$work/err")"
    "$exe" --offline >"$work/out" || fail "offline after the online run exited $?"
    [ "$(sed -n '/^catalogue: /,$p' "$work/out")" = "$catalogue" ] || fail "the last offline catalogue differs"
}

# One data folder, one charadix: a second one started while another holds
# the folder says so and exits 4, touching nothing.
case_SecondProcess() {
    local rc
    first_run
    flock "$data" sleep 5 &
    sleep 0.5
    rc=0
    "$exe" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 4 ] || fail "a second process exited $rc, not 4"
    grep -q 'already running on the data folder' "$work/err" || fail "no message: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "the second process started: $(cat "$work/out")"
    # The game's own start reads and writes the same folder.
    rc=0
    "$exe" --headless >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 4 ] || fail "a second headless process exited $rc, not 4"
    [ ! -s "$work/out" ] || fail "the second headless process started: $(cat "$work/out")"
    wait
    "$exe" >/dev/null || fail "the folder is not free again"
}

# A relative HOME would put the data under the folder the game starts
# from; a data folder open to others, or owned by another user, could be
# read or planted. Each is refused with a message, before anything is made.
case_UnsafeDataFolders() {
    local rc
    mkdir -p "$work/cwd"
    rc=0
    (cd "$work/cwd" && env -u XDG_DATA_HOME HOME=relative/home "$exe" >/dev/null 2>"$work/err") || rc=$?
    [ "$rc" -eq 1 ] || fail "a relative HOME exited $rc"
    grep -q 'HOME is a relative path' "$work/err" || fail "relative HOME: $(cat "$work/err")"
    [ -z "$(ls -A "$work/cwd")" ] || fail "a relative HOME made files under the start folder"
    first_run
    chmod 777 "$data"
    rc=0
    "$exe" >/dev/null 2>"$work/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "a folder others may write exited $rc"
    grep -q 'may be written by other users' "$work/err" || fail "open folder: $(cat "$work/err")"
    chmod 700 "$data"
    if [ "$(id -u)" -eq 0 ]; then
        chown 65534 "$data"
        rc=0
        "$exe" >/dev/null 2>"$work/err" || rc=$?
        chown 0 "$data"
        [ "$rc" -eq 1 ] || fail "a folder of another user exited $rc"
        grep -q 'belongs to another user' "$work/err" || fail "foreign folder: $(cat "$work/err")"
    fi
    "$exe" >/dev/null || fail "the mended folder is refused"
}

# A first run that cannot save its decks (here a file-size limit, as a full
# disk) says which decks and why on standard error, and exits non-zero when
# nothing can be played.
case_FullDisk() {
    local rc
    rc=0
    (ulimit -f 16 && "$exe" >"$work/out" 2>"$work/err") || rc=$?
    grep -q '^charadix: deck net\.charadix\.' "$work/err" || fail "no deck named on stderr (exit $rc): $(cat "$work/err")"
    if grep -q 'decks: 0 of [1-9][0-9]* playable' "$work/out"; then
        [ "$rc" -ne 0 ] || fail "a first run with nothing to play exited 0"
    fi
    grep -q '^\[7\] content road: .*decks: [0-9]* of [0-9]* playable, [1-9][0-9]* problems\? (on stderr)' "$work/out" || fail "the step does not say: $(cat "$work/out")"
}

# A data folder that can't be made, or a store that can't be saved, is
# reported on standard error, the step says so and the run fails.
case_DataFolderErrors() {
    printf 'x' >"$work/blocked"
    if XDG_DATA_HOME=$work/blocked "$exe" >"$work/run.out" 2>"$work/run.err"; then
        fail "a run whose data folder is a file exited 0"
    fi
    grep -q 'not saved' "$work/run.out" || fail "the save step did not say 'not saved': $(cat "$work/run.out")"
    grep -q "can't create the data folder" "$work/run.err" || fail "no data-folder error on stderr: $(cat "$work/run.err")"
    grep -q 'could not be saved' "$work/run.err" || fail "no save error on stderr: $(cat "$work/run.err")"
}

# With no home the data goes to a private folder; one that others could
# have prepared stops the start with a message.
case_NoHome() {
    mkdir -p "$work/tmp"
    env -u HOME -u XDG_DATA_HOME TMPDIR="$work/tmp" "$exe" >/dev/null 2>&1 || fail "a run without HOME exited $?"
    [ "$(stat -c %a "$work/tmp/charadix-$(id -u)")" = 700 ] || fail "the private folder is not 0700"
    chmod 777 "$work/tmp/charadix-$(id -u)"
    if env -u HOME -u XDG_DATA_HOME TMPDIR="$work/tmp" "$exe" >/dev/null 2>"$work/run.err"; then
        fail "a run over a folder open to others exited 0"
    fi
    grep -q 'not a private folder' "$work/run.err" || fail "no message for the foreign folder: $(cat "$work/run.err")"
}

# A FIFO planted as the log file neither hangs the start nor is written to.
case_LogFileFifo() {
    first_run
    rm -f "$data/gameLog.txt"
    mkfifo "$data/gameLog.txt"
    timeout 20 "$exe" >/dev/null 2>&1 || fail "a run with a FIFO as the log file exited $? (124: hung)"
    [ -p "$data/gameLog.txt" ] || fail "the FIFO was replaced"
}

# A link as the first argument is the run's launch link. Two processes with
# links run side by side, each with its own: nothing listens for another's.
case_LaunchLinks() {
    local first args rc
    "$exe" charadix://action/open-deck/animals >"$work/one.out" 2>&1 &
    first=$!
    # Two at once need two data folders: one folder takes one process.
    XDG_DATA_HOME=$work/other "$exe" "charadix://action/scroll-to-store?x=1" >"$work/two.out" 2>&1 || fail "the second linked run exited $?"
    wait "$first" || fail "the first linked run exited $?"
    grep -qx 'launch link: charadix://action/open-deck/animals' "$work/one.out" || fail "no launch link: $(cat "$work/one.out")"
    grep -qx 'launch link: charadix://action/scroll-to-store?x=1' "$work/two.out" || fail "no second link: $(cat "$work/two.out")"
    if grep -q 'scroll-to-store' "$work/one.out" || grep -q 'open-deck' "$work/two.out"; then
        fail "a link reached the other process"
    fi
    # Only the own scheme, only first: anything else is refused with the usage.
    for args in "https://example.org/" "--offline charadix://action/open-deck/x" "charadix:action"; do
        rc=0
        # shellcheck disable=SC2086
        "$exe" $args >/dev/null 2>"$work/err" || rc=$?
        [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
        grep -q 'unexpected argument' "$work/err" || fail "'$args': $(cat "$work/err")"
    done
}

# The game's own start, headless: the flow from the splash to the main menu
# in frames on the real clock, the first launch's notice on the first run
# only, each state on the terminal.
case_HeadlessReachesTheMenu() {
    local out
    out=$("$exe" --headless) || fail "the first headless run exited $?: $out"
    grep -q '^\[3\] start-up: .*, a first launch$' <<<"$out" || fail "first run: $out"
    grep -q '^first launch: the notice.s play pressed' <<<"$out" || fail "no play on the notice: $out"
    grep -q '^\[4\] flow: start -> firstLaunch -> loading -> login -> mainMenu over [0-9]* frames, the main menu reached$' <<<"$out" ||
        fail "the flow of a first run: $out"
    [ "$(grep -c '^state: ' <<<"$out")" -eq 5 ] || fail "one line per state: $out"
    out=$("$exe" --headless --offline) || fail "the second headless run exited $?: $out"
    grep -q '^\[4\] flow: start -> loading -> login -> mainMenu over [0-9]* frames, the main menu reached$' <<<"$out" ||
        fail "a later run shows the notice again: $out"
    if grep -q '^first launch' <<<"$out"; then fail "a later run pressed play: $out"; fi
}

# A launch that reached the menu ends the first launch: a later start
# offline whose decks can't be downloaded goes on from the caches instead of
# asking the first launch's question.
case_TheMenuEndsTheFirstLaunch() {
    local rc=0
    first_run
    "$exe" --headless >"$work/headless.out" || fail "the headless run exited $?: $(cat "$work/headless.out")"
    rm -f "$data/versions"
    rm -rf "$data"/net.charadix.Deck.*
    "$exe" --offline </dev/null >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 0 ] || fail "an offline start after the menu was reached exited $rc: $(cat "$work/out")"
    if grep -q 'No internet connection' "$work/out"; then fail "the first launch's question again: $(cat "$work/out")"; fi
    grep -q '^catalogue: ' "$work/out" || fail "no catalogue: $(cat "$work/out")"
}

# Kill at random moments; every launch a run reported as saved must still
# be there for the next run.
case_KilledAtRandom() {
    local saved=0 i pid reported out previous
    for i in $(seq 1 40); do
        "$exe" >"$work/run.out" 2>/dev/null &
        pid=$!
        sleep "0.00$((RANDOM % 10))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        reported=$(sed -n 's/.*launch \([0-9]*\) saved scrambled.*/\1/p' "$work/run.out")
        [ -n "$reported" ] && saved=$reported
        out=$("$exe") || fail "run after kill $i exited $?"
        previous=$(sed -n 's/.*the previous run saved \([0-9]*\)).*/\1/p' <<<"$out")
        [ "$previous" -ge "$saved" ] || fail "kill $i: the previous run saved $saved but $previous was read back"
        saved=$((previous + 1))
    done
    [ ! -e "$data/prefs.bin.corrupt" ] || fail "a kill left a damaged preferences file"
}

declare -F "case_$name" >/dev/null || fail "no such case (the cases are the case_ functions)"
"case_$name"
echo "charadix app case $name passed"
