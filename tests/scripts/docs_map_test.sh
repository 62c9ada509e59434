#!/usr/bin/env bash
# docs/architecture.md's folder map names every source folder that exists
# and no folder that does not.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
doc=${1:-$root/docs/architecture.md}
fail() { echo "FAIL: $*"; exit 1; }

# The map: the table rows after the folder-map marker, up to the first blank line.
mapped=$(awk '/<!-- folder map/ {on=1; next} on && /^$/ {exit} on' "$doc" |
    sed -nE 's/^\| `([^`]+)\/` \|.*/\1/p' | sort -u)
[ -n "$mapped" ] || fail "no folder map in $doc"

# Every folder that holds sources, under the top folders the layers cover.
existing=$(cd "$root" && for top in engine framework game platform app; do
    [ -d "$top" ] && find "$top" -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n'
done | sort -u)
# A folder whose sources all sit in sub-folders is still named (framework/foundation/).
parents=$(for d in $existing; do
    p=$(dirname "$d")
    while [ "$p" != . ] && [ "$(dirname "$p")" != . ]; do echo "$p"; p=$(dirname "$p"); done
done | sort -u)
wanted=$(printf '%s\n%s\n' "$existing" "$parents" | sed '/^$/d' | sort -u)

missing=$(comm -23 <(echo "$wanted") <(echo "$mapped"))
extra=$(comm -13 <(echo "$wanted") <(echo "$mapped"))
[ -z "$missing" ] || fail "the map leaves out: $missing"
[ -z "$extra" ] || fail "the map names folders that hold no sources: $extra"
echo "ok: $(echo "$mapped" | wc -l) folders mapped"
