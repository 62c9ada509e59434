#!/usr/bin/env bash
# End-to-end checks of the charadix executable, one case per call:
#   charadix_app_test.sh CHARADIX CASE
# Each case is a function case_<Name> below; CTest registers one test per
# function (App.CharadixEndToEnd.<Name>) and runs them side by side, each in
# a data folder of its own. The cases: the catalogue (--catalogue) with its
# steps and exit code, the catalogue the content road ends with, a second
# run reading what the first stored (its documents from the caches), an
# offline run after them reaching the same catalogue, a first launch
# offline asking retry or quit (for the deck list, and for decks it can't
# download) with nothing logged, the log file staying empty on a clean run
# and holding one error line after a run that logs one, and no saved value
# lost when the process is killed with SIGKILL at any moment, and a
# launch link taken from the first argument by each process alone; a
# start without a mode saying there is no window and pointing at
# --headless; the game's own headless start reaching the main menu, after
# which a launch is no first launch any more; a round played by a script
# (--play), its printed results checked against the script, and scripts
# and decks it refuses.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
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
    "$exe" --catalogue >"$work/first.out" || fail "the first run exited $?: $(cat "$work/first.out")"
}

# An offline run expects its requests to go unanswered: nothing of that is
# an error, in the log file or on standard error (which carries only the
# progress).
quiet_offline() {
    [ ! -s "$data/gameLog.txt" ] || fail "$1 logged errors: $(cat "$data/gameLog.txt")"
    if grep -qi -e '^charadix:' -e 'error' -e 'invalid' "$work/err"; then fail "$1 reported a problem: $(cat "$work/err")"; fi
}

# A first launch without a network asks; quit (the flag, or the end of
# standard input) ends the run with 3 before anything is cached. A fresh
# data folder knows no content server, so nothing can be asked of one,
# and nothing is logged for it; the game's own headless start stops at the
# no-internet popup just as quietly.
case_FirstLaunchOffline() {
    local answer rc
    for answer in "--no-internet quit" ""; do
        rc=0
        # shellcheck disable=SC2086
        "$exe" --catalogue --offline $answer </dev/null >"$work/out" 2>"$work/err" || rc=$?
        [ "$rc" -eq 3 ] || fail "a first launch offline ('$answer') exited $rc, not 3: $(cat "$work/out")"
        grep -q '^No internet connection: the decks can.t be downloaded. Retry or quit?$' "$work/out" ||
            fail "no retry-or-quit question: $(cat "$work/out")"
        grep -q '^choice: quit$' "$work/out" || fail "the answer was not quit: $(cat "$work/out")"
        quiet_offline "a first launch offline ('$answer')"
        rm -rf "$data"
    done
    rc=0
    "$exe" --headless --offline </dev/null >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "a first headless launch offline exited $rc, not 1: $(cat "$work/out")"
    grep -q '^\[4\] flow: .* the main menu not reached: the popup "NoInternetPopup" waits for a player$' "$work/out" ||
        fail "a first headless launch offline: $(cat "$work/out")"
    quiet_offline "a first headless launch offline"
}

# A first run, a second one reading its caches, and an offline one after
# them: the same catalogue every time.
case_RunsReadTheirCaches() {
    local out first_catalogue first_url
    out=$("$exe" --catalogue) || fail "first run exited $?"
    [ "$(grep -c '^\[[0-9]*\]' <<<"$out")" -eq 10 ] || fail "expected 10 step lines, got: $out"
    grep -q '^catalogue: [1-9][0-9]* decks in the deck list' <<<"$out" || fail "no catalogue: $out"
    grep -q '^  events valid now: ' <<<"$out" || fail "the catalogue ends early: $out"
    [ "$(tail -n 1 <<<"$out" | cut -c1-20)" = "  events valid now: " ] || fail "the run does not end with the catalogue: $out"
    first_catalogue=$(sed -n '/^catalogue: /,$p' <<<"$out")
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded.*, 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" || fail "first road: $out"
    grep -q 'launch 1 saved scrambled (the previous run saved 0)' <<<"$out" || fail "first run: $out"
    first_url=$(sed -n 's/^\[5\] content: serving the bundled content on \(http:\/\/127\.0\.0\.1:[0-9]*\/\) from .*/\1/p' <<<"$out")
    [ -n "$first_url" ] || fail "the bundled content is not served: $out"
    out=$("$exe" --catalogue) || fail "second run exited $?"
    # The second run keeps the address, which the caches know their files by.
    grep -qF "serving the bundled content on $first_url" <<<"$out" || fail "the address moved: $out"
    grep -q 'launch 2 saved scrambled (the previous run saved 1)' <<<"$out" || fail "second run: $out"
    # Every cached document is only checked (HEAD): nothing is downloaded,
    # and the network probe and the time request are counted apart.
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded; asked the server: 0 GET, [0-9]* HEAD (cache checks), 2 status requests (the network probe and the server.s time), 0 without a usable answer; decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" ||
        fail "the second run did not read from its caches: $(grep '^\[7\]' <<<"$out")"
    [ "$(sed -n '/^catalogue: /,$p' <<<"$out")" = "$first_catalogue" ] || fail "the second catalogue differs: $out"
    [ ! -s "$data/gameLog.txt" ] || fail "a clean run wrote to the log file: $(cat "$data/gameLog.txt")"
    if grep -a -q 'LAUNCH_COUNT' "$data/prefs.bin"; then fail "a plain key reached the preferences file"; fi
    # Offline after that: the same catalogue from the caches alone.
    out=$("$exe" --catalogue --offline) || fail "--offline after two runs exited $?"
    # Offline nothing is sent, and the step says so.
    grep -q '^\[7\] content road: \([0-9]*\) of \1 documents loaded, answered from the caches (offline: nothing was asked of a server); decks: \([1-9][0-9]*\) of \2 playable$' <<<"$out" || fail "offline road: $out"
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
            --*) "$exe" --catalogue --offline $answer </dev/null >"$work/out" 2>"$work/err" || rc=$? ;;
            "") "$exe" --catalogue --offline </dev/null >"$work/out" 2>"$work/err" || rc=$? ;;
            *) tr ' ' '\n' <<<"$answer" | "$exe" --catalogue --offline >"$work/out" 2>"$work/err" || rc=$? ;;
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
    # Into a file: a reader that stops at the first match would cut the
    # help short.
    "$exe" --help >"$work/out" || fail "--help exited $?"
    grep -q '^Usage: charadix' "$work/out" || fail "--help: $(cat "$work/out")"
    "$exe" --version >"$work/out" || fail "--version exited $?"
    grep -q '^charadix [0-9]' "$work/out" || fail "--version: $(cat "$work/out")"
    for args in "--no-such-option" "foo" "--version extra" "--help extra" "--help --version" "-v" \
        "--content-url" "--content-url http://example.org/" "--content-url ftp://127.0.0.1/" \
        "--content-url https://user:pw@example.org/" "--content-url https://a.example/ --content-url https://b.example/" \
        "--offline --offline" "--help --offline" "--offline extra" "--no-internet" \
        "--no-internet maybe" "--no-internet quit --no-internet quit" "--headless --headless" \
        "--headless --no-internet quit" "--headless extra" "--no-internet quit" \
        "--catalogue --catalogue" "--catalogue --headless" "--catalogue --play Animals --script x" \
        "--play Animals --script x" "--headless --play Animals" "--headless --script x" \
        "--headless --play" "--headless --play a/b --script x" \
        "--headless --play Animals --play Food --script x" "--headless --play Animals --script" \
        "--catalogue --round-seconds 5" "--headless --fullscreen" "--catalogue --fullscreen" \
        "--catalogue --fake-camera" "--fullscreen --fullscreen" "--screenshot-tour" \
        "--screenshot-tour x --catalogue" "--screenshot-tour x --fullscreen" \
        "--screenshot-tour x --play Animals --script y" "--screenshot-tour x --screenshot-tour y" "--headless --fake-camera --fake-camera" "--headless --round-seconds" \
        "--headless --round-seconds -1" "--headless --round-seconds 3601" \
        "--headless --round-seconds 2.5" "--headless --round-seconds 5 --round-seconds 6"; do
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
    printf 'retry\nquit\n' | "$exe" --catalogue --content-url https://cdn.example.org/content --offline >"$work/out" || rc=$?
    [ "$rc" -eq 3 ] || fail "--content-url with no cache for it exited $rc"
    grep -q '^\[5\] content: https://cdn.example.org/content/ (from --content-url), offline$' "$work/out" || fail "--content-url: $(cat "$work/out")"
    [ "$(grep -c '^The deck list can.t be loaded. Retry or quit?$' "$work/out")" -eq 2 ] || fail "retry did not ask again: $(cat "$work/out")"
    out=$("$exe" --catalogue --offline) || fail "--offline exited $?"
    grep -q '^\[5\] content: offline, no content server started$' <<<"$out" || fail "--offline: $out"
    out=$("$exe" --catalogue --content-url http://localhost:9/ --offline --no-internet quit) && fail "--content-url with --offline and no cache exited 0"
    grep -q 'http://localhost:9/ (from --content-url), offline' <<<"$out" || fail "--content-url --offline: $out"
    printf '{"content-base-url": "https://settings.example.org/"}' >"$data/settings.json"
    out=$("$exe" --catalogue --offline --no-internet quit) && fail "a run with the address in the settings and no cache for it exited 0"
    grep -q 'content: https://settings.example.org/ (from the settings), offline' <<<"$out" || fail "the setting is not used: $out"
    printf '{"content-base-url": "http://settings.example.org/"}' >"$data/settings.json"
    out=$("$exe" --catalogue) || fail "a run with a plain-http address in the settings exited $?"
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
    "$exe" --catalogue --offline >"$work/out" 2>"$work/err" || fail "an offline run over a damaged preferences file exited $?: $(cat "$work/out")"
    lines=$(wc -l <"$data/gameLog.txt")
    [ "$lines" -ge 1 ] || fail "expected a log line, got $lines"
    grep -q '"type":"Error"' "$data/gameLog.txt" || fail "the log line is not an error: $(cat "$data/gameLog.txt")"
    grep -q "^charadix: Preferences file .* is corrupt" "$work/err" || fail "nothing said on stderr: $(cat "$work/err")"
    grep -q "caches' dates went with it" "$work/err" || fail "the caches are not mentioned: $(cat "$work/err")"
    [ "$(sed -n '/^catalogue: /,$p' "$work/out")" = "$catalogue" ] || fail "offline after the reset: $(cat "$work/out")"
    # Online again: everything is fetched with its date; offline after that
    # reads the caches as usual.
    "$exe" --catalogue >"$work/out" 2>"$work/err" || fail "the online run after the reset exited $?"
    # Standard error carries the progress; a problem would be a "charadix:" line.
    if grep -q '^charadix:' "$work/err"; then fail "a clean run reported a problem: $(cat "$work/err")"; fi
    "$exe" --catalogue --offline >"$work/out" || fail "offline after the online run exited $?"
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
    "$exe" --catalogue >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 4 ] || fail "a second process exited $rc, not 4"
    grep -q 'already running on the data folder' "$work/err" || fail "no message: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "the second process started: $(cat "$work/out")"
    # The game's own start reads and writes the same folder.
    rc=0
    "$exe" --headless >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 4 ] || fail "a second headless process exited $rc, not 4"
    [ ! -s "$work/out" ] || fail "the second headless process started: $(cat "$work/out")"
    wait
    "$exe" --catalogue >/dev/null || fail "the folder is not free again"
}

# A relative HOME would put the data under the folder the game starts
# from; a data folder open to others, or owned by another user, could be
# read or planted. Each is refused with a message, before anything is made.
case_UnsafeDataFolders() {
    local rc
    mkdir -p "$work/cwd"
    rc=0
    (cd "$work/cwd" && env -u XDG_DATA_HOME HOME=relative/home "$exe" --catalogue >/dev/null 2>"$work/err") || rc=$?
    [ "$rc" -eq 1 ] || fail "a relative HOME exited $rc"
    grep -q 'HOME is a relative path' "$work/err" || fail "relative HOME: $(cat "$work/err")"
    [ -z "$(ls -A "$work/cwd")" ] || fail "a relative HOME made files under the start folder"
    first_run
    chmod 777 "$data"
    rc=0
    "$exe" --catalogue >/dev/null 2>"$work/err" || rc=$?
    [ "$rc" -eq 1 ] || fail "a folder others may write exited $rc"
    grep -q 'may be written by other users' "$work/err" || fail "open folder: $(cat "$work/err")"
    chmod 700 "$data"
    if [ "$(id -u)" -eq 0 ]; then
        chown 65534 "$data"
        rc=0
        "$exe" --catalogue >/dev/null 2>"$work/err" || rc=$?
        chown 0 "$data"
        [ "$rc" -eq 1 ] || fail "a folder of another user exited $rc"
        grep -q 'belongs to another user' "$work/err" || fail "foreign folder: $(cat "$work/err")"
    fi
    "$exe" --catalogue >/dev/null || fail "the mended folder is refused"
}

# A first run that cannot save its decks (here a file-size limit, as a full
# disk) says which decks and why on standard error, and exits non-zero when
# nothing can be played.
case_FullDisk() {
    local rc
    rc=0
    (ulimit -f 16 && "$exe" --catalogue >"$work/out" 2>"$work/err") || rc=$?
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
    if XDG_DATA_HOME=$work/blocked "$exe" --catalogue >"$work/run.out" 2>"$work/run.err"; then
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
    env -u HOME -u XDG_DATA_HOME TMPDIR="$work/tmp" "$exe" --catalogue >/dev/null 2>&1 || fail "a run without HOME exited $?"
    [ "$(stat -c %a "$work/tmp/charadix-$(id -u)")" = 700 ] || fail "the private folder is not 0700"
    chmod 777 "$work/tmp/charadix-$(id -u)"
    if env -u HOME -u XDG_DATA_HOME TMPDIR="$work/tmp" "$exe" --catalogue >/dev/null 2>"$work/run.err"; then
        fail "a run over a folder open to others exited 0"
    fi
    grep -q 'not a private folder' "$work/run.err" || fail "no message for the foreign folder: $(cat "$work/run.err")"
}

# A FIFO planted as the log file neither hangs the start nor is written to.
case_LogFileFifo() {
    first_run
    rm -f "$data/gameLog.txt"
    mkfifo "$data/gameLog.txt"
    timeout 20 "$exe" --catalogue >/dev/null 2>&1 || fail "a run with a FIFO as the log file exited $? (124: hung)"
    [ -p "$data/gameLog.txt" ] || fail "the FIFO was replaced"
}

# A link as the first argument is the run's launch link. Two processes with
# links run side by side, each with its own: nothing listens for another's.
case_LaunchLinks() {
    local first args rc
    "$exe" charadix://action/open-deck/animals --catalogue >"$work/one.out" 2>&1 &
    first=$!
    # Two at once need two data folders: one folder takes one process.
    XDG_DATA_HOME=$work/other "$exe" "charadix://action/scroll-to-store?x=1" --catalogue >"$work/two.out" 2>&1 || fail "the second linked run exited $?"
    wait "$first" || fail "the first linked run exited $?"
    grep -qx 'launch link: charadix://action/open-deck/animals' "$work/one.out" || fail "no launch link: $(cat "$work/one.out")"
    grep -qx 'launch link: charadix://action/scroll-to-store?x=1' "$work/two.out" || fail "no second link: $(cat "$work/two.out")"
    if grep -q 'scroll-to-store' "$work/one.out" || grep -q 'open-deck' "$work/two.out"; then
        fail "a link reached the other process"
    fi
    # Only the own scheme, only first: anything else is refused with the usage.
    for args in "https://example.org/" "--catalogue charadix://action/open-deck/x" "charadix:action"; do
        rc=0
        # shellcheck disable=SC2086
        "$exe" $args >/dev/null 2>"$work/err" || rc=$?
        [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
        grep -q 'unexpected argument' "$work/err" || fail "'$args': $(cat "$work/err")"
    done
}

# The screenshot tour: every picture it names is a PNG of its size, the
# set is the screens (the menu at three sizes, a deck box opened, the
# player's own deck opened for customizing and its word editor, a round's
# states from its countdown to its results, the notice in Arabic and
# Hebrew, the language card, the menu and a card in Arabic) and popups it
# promises, each
# matches its reference,
# and neither the player's data folder nor a temporary one of its own is
# left behind.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}'; }
case_ScreenshotTour() {
    local out name size popup language
    mkdir -p "$work/tmp"
    out=$(TMPDIR="$work/tmp" "$exe" --screenshot-tour "$work/tour") || fail "the tour exited $?: $out"
    grep -q "^\[5\] tour: [0-9]* pictures in $work/tour\$" <<<"$out" || fail "no tour line: $out"
    while IFS='|' read -r name size; do
        [ -f "$work/tour/$name.png" ] || fail "no $name.png: $out"
        grep -qxF "$work/tour/$name.png" <<<"$out" || fail "$name.png is not named: $out"
        [ "$(head -c 4 "$work/tour/$name.png" | tail -c 3)" = PNG ] || fail "$name.png is no PNG"
        [ "$(png_size "$work/tour/$name.png")" = "$size" ] || fail "$name.png is $(png_size "$work/tour/$name.png"), not $size"
    done <<'EOF'
splash|1280x720
first-launch|1280x720
first-launch-tall|720x1280
first-launch-hidpi|2560x1440
loading|1280x720
main-menu|1280x720
main-menu-wide|1920x1080
main-menu-tall|720x1280
deck-details|1280x720
deck-details-tall|720x1280
custom-deck-details|1280x720
editor|1280x720
first-launch-ar|1280x720
first-launch-he|1280x720
round-get-ready|1280x720
round-countdown|1280x720
round-card|1280x720
round-correct|1280x720
round-pass|1280x720
round-times-up|1280x720
results|1280x720
language-card|1280x720
main-menu-ar|1280x720
round-card-ar|1280x720
EOF
    for popup in GenericInfoPopup CloseGamePopup ForceUpdatePopup GDPRUpdatePopup NoInternetPopup; do
        for language in en ar he; do
            [ -f "$work/tour/popup-$popup-$language.png" ] || fail "no picture of $popup in $language: $out"
        done
    done
    # Each picture against its reference (CHARADIX_UPDATE_REFERENCES=1
    # keeps the new ones instead); one that differs is kept for a person
    # to look at.
    local refs=$source_dir/tests/app/tour-reference picture why
    [ -n "${CHARADIX_PNG_COMPARE:-}" ] || fail "CHARADIX_PNG_COMPARE names no comparison program"
    if [ "${CHARADIX_UPDATE_REFERENCES:-}" = 1 ]; then
        rm -rf "$refs" && mkdir -p "$refs" && cp "$work/tour/"*.png "$refs/"
    fi
    for picture in "$work/tour/"*.png; do
        name=$(basename "$picture")
        [ -f "$refs/$name" ] || fail "$name has no reference in tests/app/tour-reference"
        if ! why=$("$CHARADIX_PNG_COMPARE" "$refs/$name" "$picture"); then
            mkdir -p "${CHARADIX_RENDER_ACTUAL_DIR:-$work}"
            cp "$picture" "${CHARADIX_RENDER_ACTUAL_DIR:-$work}/tour-$name"
            fail "$name differs from its reference: $why (kept as ${CHARADIX_RENDER_ACTUAL_DIR:-$work}/tour-$name)"
        fi
    done
    for picture in "$refs/"*.png; do
        [ -f "$work/tour/$(basename "$picture")" ] || fail "the tour no longer draws $(basename "$picture")"
    done
    [ ! -e "$data" ] || fail "the tour touched the player's data folder"
    [ -z "$(ls -A "$work/tmp")" ] || fail "the tour left its data folder behind: $(ls "$work/tmp")"
}

# The game's own start, headless: the flow from the splash to the main menu
# in frames on the real clock, the first launch's notice on the first run
# only, each state on the terminal.
case_HeadlessReachesTheMenu() {
    local out
    out=$("$exe" --headless) || fail "the first headless run exited $?: $out"
    grep -q '^\[3\] start-up: .*, a first launch$' <<<"$out" || fail "first run: $out"
    grep -q '^first launch: the notice.s play pressed' <<<"$out" || fail "no play on the notice: $out"
    grep -q "^\[4\] flow: start -> firstLaunch -> loading -> login -> mainMenu over [0-9]* frames, the main menu reached; 1[0-9] of [0-9]* decks playable in 'en'$" <<<"$out" ||
        fail "the flow of a first run: $out"
    [ "$(grep -c '^state: ' <<<"$out")" -eq 5 ] || fail "one line per state: $out"
    # The loading downloaded the decks: their folders are in the data folder.
    [ -f "$data/net.charadix.Deck.Animals/Deck.plist" ] || fail "no deck was downloaded: $(ls "$data")"
    # The one error a clean start logs: the empty build-your-own box of My
    # Decks asks for the "UNDEFINED" text while it has no description.
    local logged
    logged=$(grep -v 'Trying to localize undefined string.*UIDeckIcon8FillData' "$data/gameLog.txt" 2>/dev/null || true)
    [ -z "$logged" ] || fail "a clean headless run wrote to the log file: $logged"
    out=$("$exe" --headless --offline) || fail "the second headless run exited $?: $out"
    grep -q '^\[4\] flow: start -> loading -> login -> mainMenu over [0-9]* frames, the main menu reached; ' <<<"$out" ||
        fail "a later run shows the notice again: $out"
    if grep -q '^first launch' <<<"$out"; then fail "a later run pressed play: $out"; fi
}

# No mode opens the window: without a display, or with one that does not
# answer, it says so, points at --headless, and starts nothing.
case_NoWindowPointsAtHeadless() {
    local rc display
    for display in none x11; do
        rc=0
        if [ "$display" = none ]; then
            env -u DISPLAY -u WAYLAND_DISPLAY "$exe" >"$work/out" 2>"$work/err" || rc=$?
            grep -q "^charadix: no display to open the game's window on" "$work/err" || fail "no display: $(cat "$work/err")"
        else
            # Xlib keeps what it allocated for a display that never answered:
            # not the game's leak for the sanitizer builds to report.
            env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:99 \
                ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$exe" >"$work/out" 2>"$work/err" || rc=$?
            # A display named that does not answer.
            grep -q "^charadix: the game's window could not be opened: ." "$work/err" || fail "a display: $(cat "$work/err")"
        fi
        [ "$rc" -eq 1 ] || fail "$display: exited $rc, not 1"
        grep -q "charadix --headless" "$work/err" || fail "$display: no pointer at --headless: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "$display: wrote to stdout: $(cat "$work/out")"
    done
    [ ! -e "$data" ] || fail "a start without a window made the data folder"
}

# The results a played round printed: the verdict and the word of each
# card, in order.
verdicts() { sed -n 's/^  \(correct\|passed\)  *\(.*\)$/\1/p' "$1" | tr '\n' ' '; }
words() { sed -n 's/^  \(correct\|passed\)  *\(.*\)$/\2/p' "$1"; }

# A round played by a script: tipped down at 1 s (correct), up at 3 s
# (pass), down at 5 s (correct), a fourth card on show when the 8 s are up
# (passed). The card order is shuffled, so the words are checked against
# the deck's own, the verdicts against the script. Once served, once
# offline from what the first run kept.
case_PlayRoundByScript() {
    local run got word replay
    cat >"$work/round.txt" <<'EOF'
# two correct, one pass
0 upright
1 down       # correct
2 upright
3 up         # pass
4 upright
5 down
6 upright
EOF
    # Served, with the test-pattern camera: the round is recorded; offline,
    # with no camera here, it is not.
    for run in served offline; do
        local args=(--fake-camera)
        [ "$run" = offline ] && args=(--offline)
        "$exe" --headless "${args[@]}" --play Animals --script "$work/round.txt" --round-seconds 8 \
            >"$work/$run.out" 2>"$work/$run.err" || fail "$run: exited $?: $(cat "$work/$run.out" "$work/$run.err")"
        grep -q '^state: gameplay$' "$work/$run.out" || fail "$run: no round: $(cat "$work/$run.out")"
        grep -q '^\[5\] round: net.charadix.Deck.Animals over [0-9]* frames, the results reached$' "$work/$run.out" ||
            fail "$run: the round did not end at its results: $(cat "$work/$run.out")"
        grep -q '^results of Animals (net.charadix.Deck.Animals):$' "$work/$run.out" || fail "$run: no results: $(cat "$work/$run.out")"
        got=$(verdicts "$work/$run.out")
        [ "$got" = "correct passed correct passed " ] || fail "$run: the verdicts '$got' are not the script's: $(cat "$work/$run.out")"
        grep -q '^score: 2 of 4$' "$work/$run.out" || fail "$run: the score: $(cat "$work/$run.out")"
        while IFS= read -r word; do
            grep -qxF "$word" "$source_dir/content/src/decks/Animals/en.txt" || fail "$run: '$word' is no card of the deck"
        done < <(words "$work/$run.out")
        [ "$(words "$work/$run.out" | sort -u | wc -l)" -eq 4 ] || fail "$run: a card came twice: $(cat "$work/$run.out")"
        grep -q 'quit: data store saved$' "$work/$run.out" || fail "$run: not saved at quit: $(cat "$work/$run.out")"
        if [ "$run" = served ]; then
            replay=$(sed -n 's/^replay: \(.*\.mp4\)$/\1/p' "$work/$run.out")
            [ -n "$replay" ] || fail "served: no replay: $(cat "$work/$run.out")"
            case "$replay" in "$data"/recording_*.mp4) ;; *) fail "served: the replay '$replay' is not the recorder's file in the data folder" ;; esac
            [ -s "$replay" ] || fail "served: the replay '$replay' is missing or empty"
            [ "$(head -c 8 "$replay" | tail -c 4)" = ftyp ] || fail "served: the replay is no MP4 file"
        else
            grep -qx 'replay: none (nothing recorded)' "$work/$run.out" || fail "offline: a replay without a camera: $(cat "$work/$run.out")"
        fi
        # Served, nothing went wrong but the empty build-your-own box's
        # "UNDEFINED" description; offline, also the unanswered requests
        # and the recorder finding no camera.
        if [ -s "$data/gameLog.txt" ] && grep -v -e 'Could not make a remote connection' \
            -e 'Trying to localize undefined string.*UIDeckIcon8FillData' \
            -e 'No front camera found!' -e 'Recording aborted - no cameraTexture found' \
            -e '"msg":"eve ' "$data/gameLog.txt" | grep -q .; then
            fail "$run: the round logged errors: $(cat "$data/gameLog.txt")"
        fi
    done
}

# A script that is not one is refused before anything starts, naming its
# line; a deck that does not play is refused once the decks are known,
# naming the ones that do. Both exit 2.
case_PlayRefusesBadScriptsAndDecks() {
    local rc text line
    while IFS='|' read -r text line; do
        printf '%b' "$text" >"$work/bad.txt"
        rc=0
        "$exe" --headless --play Animals --script "$work/bad.txt" >"$work/out" 2>"$work/err" || rc=$?
        [ "$rc" -eq 2 ] || fail "the script '$text' exited $rc, not 2"
        grep -qF "charadix: --script '$work/bad.txt': $line" "$work/err" || fail "the script '$text': $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "the script '$text' started the game: $(cat "$work/out")"
    done <<'EOF'
0 upright\n1 sideways\n|line 2: "1 sideways": "sideways" is no pose
0 upright\n2 down\n1 up\n|line 3: "1 up" is not later than line 2
# only a comment\n|the script holds no pose line
1.5x down\n|line 1: "1.5x down": "1.5x" is not a number of seconds
EOF
    rc=0
    "$exe" --headless --play Animals --script "$work/no-such-file" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || fail "a missing script exited $rc, not 2"
    grep -qxF "charadix: --script '$work/no-such-file': not a file that can be read" "$work/err" || fail "a missing script: $(cat "$work/err")"
    [ ! -e "$data" ] || fail "a refused script made the data folder"
    printf '0 upright\n' >"$work/good.txt"
    rc=0
    "$exe" --headless --play NoSuchDeck --script "$work/good.txt" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 2 ] || fail "an unknown deck exited $rc, not 2: $(cat "$work/out")"
    grep -q "^charadix: --play: no deck 'NoSuchDeck' plays in 'en'; the playable decks: .*Animals" "$work/err" ||
        fail "an unknown deck: $(cat "$work/err")"
    if grep -q '^state: gameplay$' "$work/out"; then fail "an unknown deck started a round"; fi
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
    "$exe" --catalogue --offline </dev/null >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -eq 0 ] || fail "an offline start after the menu was reached exited $rc: $(cat "$work/out")"
    if grep -q 'No internet connection' "$work/out"; then fail "the first launch's question again: $(cat "$work/out")"; fi
    grep -q '^catalogue: ' "$work/out" || fail "no catalogue: $(cat "$work/out")"
}

# Kill at random moments; every launch a run reported as saved must still
# be there for the next run.
case_KilledAtRandom() {
    local saved=0 i pid reported out previous
    for i in $(seq 1 40); do
        "$exe" --catalogue >"$work/run.out" 2>/dev/null &
        pid=$!
        sleep "0.00$((RANDOM % 10))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        reported=$(sed -n 's/.*launch \([0-9]*\) saved scrambled.*/\1/p' "$work/run.out")
        [ -n "$reported" ] && saved=$reported
        out=$("$exe" --catalogue) || fail "run after kill $i exited $?"
        previous=$(sed -n 's/.*the previous run saved \([0-9]*\)).*/\1/p' <<<"$out")
        [ "$previous" -ge "$saved" ] || fail "kill $i: the previous run saved $saved but $previous was read back"
        saved=$((previous + 1))
    done
    [ ! -e "$data/prefs.bin.corrupt" ] || fail "a kill left a damaged preferences file"
}

declare -F "case_$name" >/dev/null || fail "no such case (the cases are the case_ functions)"
"case_$name"
echo "charadix app case $name passed"
