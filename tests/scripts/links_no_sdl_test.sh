#!/usr/bin/env bash
# The headless libraries link no SDL: every executable given here (the tests
# of the libraries below engine/sdl) must load without any SDL library.
set -euo pipefail
[ $# -gt 0 ] || { echo "FAIL: no executables given"; exit 1; }
status=0
for exe in "$@"; do
    libs=$(ldd "$exe") || { echo "FAIL: ldd cannot read $exe"; exit 1; }
    if grep -i 'libSDL' <<<"$libs"; then
        echo "FAIL: $exe loads SDL"
        status=1
    fi
done
[ $status -eq 0 ] && echo "ok: $# executables load no SDL"
exit $status
