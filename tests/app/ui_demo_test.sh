#!/usr/bin/env bash
# Command-line checks of charadix-ui-demo: help, the size and screenshot
# arguments it accepts and refuses, a screenshot written headless, and a
# clear refusal instead of an invisible window when there is no display.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out=$("$exe" --help) || fail "--help exited $?"
grep -q '^Usage: charadix-ui-demo' <<<"$out" || fail "--help: $out"
grep -q '1 to 8192' <<<"$out" || fail "--help does not state the size range: $out"

# Each refused command line: exit 2, the reason and the usage on stderr, nothing on stdout.
while IFS= read -r args; do
    rc=0
    # shellcheck disable=SC2086
    (cd "$work" && "$exe" $args >"$work/out" 2>"$work/err") || rc=$?
    [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
    [ ! -s "$work/out" ] || fail "'$args' wrote to stdout: $(cat "$work/out")"
    grep -q '^Usage: charadix-ui-demo' "$work/err" || fail "'$args' shows no usage: $(cat "$work/err")"
done <<'CASES'
--size 640x480abc
--size 0x0
--size 0x480
--size 640x0
--size 8193x100
--size -5x100
--size +5x100
--size 640
--size x480
--size 640x480x2
--size
--screenshot x.jpg
--screenshot shot.PNG.txt
--screenshot
--frobnicate
--gallery
--gallery out --screenshot x.png
CASES
[ ! -e "$work/x.jpg" ] || fail "a refused screenshot name was written"

"$exe" --screenshot "$work/shot.png" --size 200x300 >/dev/null || fail "screenshot exited $?"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is not a PNG"
"$exe" --size 8192x1 --screenshot "$work/wide.PNG" >/dev/null || fail "the largest width was refused"

# The gallery: every page as a PNG in the folder, made when missing; a file in its way is refused.
"$exe" --gallery "$work/gallery/pages" >"$work/out" || fail "--gallery exited $?"
for page in buttons dropdown text_fields scrollbars filled_images tiled_images grids carousel_page \
            world_and_camera palette; do
    f="$work/gallery/pages/$page.png"
    [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no gallery page $page"
    grep -qx "$f" "$work/out" || fail "--gallery did not name $f"
done
touch "$work/not-a-folder"
rc=0
"$exe" --gallery "$work/not-a-folder" >/dev/null 2>"$work/err" || rc=$?
[ "$rc" -eq 1 ] || fail "--gallery over a file exited $rc, not 1"
grep -q 'not a folder' "$work/err" || fail "--gallery over a file: $(cat "$work/err")"

# No display: a message pointing at --screenshot, promptly, not a frame loop nobody sees.
for env in "SDL_VIDEODRIVER=offscreen" "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY="; do
    rc=0
    # shellcheck disable=SC2086
    env $env timeout 20 "$exe" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" -ne 124 ] || fail "with $env it kept running"
    [ "$rc" -eq 1 ] || fail "with $env it exited $rc, not 1"
    grep -q -- '--screenshot' "$work/err" || fail "with $env no hint at --screenshot: $(cat "$work/err")"
done
echo "charadix-ui-demo checks passed"
