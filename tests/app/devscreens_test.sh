#!/usr/bin/env bash
# Command-line checks of the developer screens' programs: help, the
# arguments each refuses, and pictures written headless after a script of
# steps (a button pressed, time run), in a data folder of the test's own.
set -euo pipefail
tester=$1
sample=$2
game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

for exe in "$tester" "$sample"; do
    name=$(basename "$exe")
    out=$("$exe" --help) || fail "$name --help exited $?"
    grep -q "^Usage: $name" <<<"$out" || fail "$name --help: $out"
    # Each refused command line: exit 2, the reason and the usage on stderr, nothing on stdout.
    while IFS= read -r args; do
        rc=0
        # shellcheck disable=SC2086
        (cd "$work" && "$exe" $args >"$work/out" 2>"$work/err") || rc=$?
        [ "$rc" -eq 2 ] || fail "$name '$args' exited $rc, not 2"
        [ ! -s "$work/out" ] || fail "$name '$args' wrote to stdout: $(cat "$work/out")"
        grep -q "^Usage: $name" "$work/err" || fail "$name '$args' shows no usage: $(cat "$work/err")"
    done <<'CASES'
--size 640
--size 0x480
--screenshot x.jpg
--screenshot
--seconds -1
--seconds 601
--seconds ten
--press
--round-seconds
--round-seconds 3601
--frobnicate
CASES
done
rc=0
"$sample" --scene Elsewhere >/dev/null 2>"$work/err" || rc=$?
[ "$rc" -eq 2 ] && grep -q "no sample scene" "$work/err" || fail "an unknown scene was not refused: $(cat "$work/err")"

# Pictures after steps; a press of a name no button has is told, not fatal.
"$tester" --press checkUserAuth --seconds 0.5 --screenshot "$work/tester.png" >"$work/out" 2>&1 ||
    fail "tester screenshot exited $?"
png "$work/tester.png" || fail "the tester's picture is not a PNG"
"$tester" --debug-tools --press "Dev Toggle" --press Nowhere --screenshot "$work/tools.png" --size 720x1280 \
    >"$work/out" 2>"$work/err" || fail "tester --debug-tools exited $?"
png "$work/tools.png" || fail "the tools' picture is not a PNG"
grep -q "no button named 'Nowhere'" "$work/err" || fail "a press of no button was not told: $(cat "$work/err")"
"$sample" --seconds 5 --press "Play Button" --seconds 4 --screenshot "$work/levels.png" --size 720x1280 \
    >/dev/null 2>&1 || fail "sample screenshot exited $?"
png "$work/levels.png" || fail "the sample's picture is not a PNG"
"$sample" --scene GameplayScene --press "Win Button" --screenshot "$work/won.png" >/dev/null 2>&1 ||
    fail "the sample's gameplay scene exited $?"
png "$work/won.png" || fail "the gameplay's picture is not a PNG"

# charadix opens the same screen when asked first thing.
out=$("$game" --sdk-tester --help) || fail "charadix --sdk-tester --help exited $?"
grep -q "^Usage: charadix-sdk-tester" <<<"$out" || fail "charadix --sdk-tester --help: $out"
"$game" --sdk-tester --press getCurrentPlayer --screenshot "$work/game-tester.png" --size 640x480 \
    >/dev/null 2>&1 || fail "charadix --sdk-tester exited $?"
png "$work/game-tester.png" || fail "charadix --sdk-tester's picture is not a PNG"
rc=0
"$game" --sdk-tester --frobnicate >/dev/null 2>"$work/err" || rc=$?
[ "$rc" -eq 2 ] && grep -q "^Usage: charadix-sdk-tester" "$work/err" ||
    fail "charadix --sdk-tester took a wrong argument: $(cat "$work/err")"

# A window needs a display: without one, a clear refusal.
rc=0
"$sample" >/dev/null 2>"$work/err" || rc=$?
[ "$rc" -eq 1 ] && grep -q "no display" "$work/err" || fail "no display was not told: $(cat "$work/err")"
echo "ok"
