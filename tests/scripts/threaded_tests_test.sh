#!/usr/bin/env bash
# Every test file that starts a thread itself is built into a "threaded"
# executable (a THREADED file of its charadix_tests line), so the
# ThreadSanitizer phase of scripts/test runs it. The argument is the list
# CMake wrote of those files.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
listed=$1
fail() { echo "FAIL: $*"; exit 1; }
[ -s "$listed" ] || fail "no threaded test files listed in $listed"

missing=
while IFS= read -r file; do
    grep -qxF "$root/$file" "$listed" || missing="$missing $file"
done < <(cd "$root" && grep -rlE 'std::(thread|jthread|async)\b|pthread_create' tests \
    --include='*.cpp' | grep -v '^tests/support/' | sort)
[ -z "$missing" ] || fail "these test files start threads but are no THREADED file of their" \
    "charadix_tests line in tests/CMakeLists.txt (name them there, so ThreadSanitizer runs them):$missing"
echo "ok"
