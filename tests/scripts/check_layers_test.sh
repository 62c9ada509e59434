#!/usr/bin/env bash
# scripts/check-layers over a temporary copy of the source folders: the tree
# as it is passes, and each planted include below must make it fail (or, for
# the allowed ones, still pass), with a report that names the planted file.
# A copy whose CMake link graph lost a link must fail too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
check=$root/scripts/check-layers

copy_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    for top in engine framework game platform app; do
        [ -d "$root/$top" ] && cp -r "$root/$top" "$work/tree/"
    done
    return 0
}

# The tree as it is, with the link graph CMake gives it (kept for the
# planted cases, whose CMake files are the same). Each case plants one file
# into the copy and takes it away again.
copy_tree
"$check" --save-graph "$work/links.dot" "$root" >"$work/out" 2>&1 ||
    fail "the tree as it is breaks its layers: $(cat "$work/out")"
"$check" --graph "$work/links.dot" "$work/tree" >"$work/out" 2>&1 ||
    fail "the copied tree breaks its layers: $(cat "$work/out")"

# file to plant into | what it includes, as written | expected outcome | text the report holds
cases=(
    # Quoted project paths up a layer.
    "engine/core/planted.h|\"engine/math/vector.h\"|fail"
    "engine/math/planted.h|\"engine/system/time.h\"|fail"
    "engine/system/planted.cpp|\"engine/scene/scene.h\"|fail"
    "engine/scene/planted.h|\"engine/ui/canvas.h\"|fail"
    "engine/ui/planted.h|\"engine/text/fonts.h\"|fail"
    "engine/physics/planted.h|\"engine/sdl/window.h\"|fail"
    "engine/audio/planted.cpp|\"engine/graphics/camera.h\"|fail"
    "engine/text/planted.cpp|\"engine/sdl/render_device.h\"|fail"
    "engine/core/planted.cpp|\"framework/foundation/collections/list.h\"|fail"
    "framework/foundation/maths/planted.h|\"framework/services/time/scheduler.h\"|fail"
    "framework/services/io/planted.cpp|\"engine/sdl/window.h\"|fail"
    "framework/services/io/planted.cpp|\"app/demo/sample_screen.h\"|fail"
    "game/content/planted.cpp|\"engine/sdl/render_device.h\"|fail"
    "platform/sdk_types/planted.h|\"game/common/popup_list.h\"|fail"
    "game/common/planted.h|\"game/content/locale/language_util.h\"|fail"
    "game/content/planted.cpp|\"platform/planted_handler.h\"|fail"
    "game/ui/planted.h|\"game/flow/planted_flow.h\"|fail"
    "platform/planted.h|\"game/ui/planted_look.h\"|fail"
    "app/road/planted.cpp|\"app/planted_main.h\"|fail"
    # The same through angle brackets.
    "engine/core/planted.h|<engine/math/vector.h>|fail"
    "framework/foundation/text/planted.cpp|<framework/services/time/scheduler.h>|fail"
    "game/common/planted.h|<game/content/decks/deck_data.h>|fail"
    # Relative to the including file.
    "engine/text/planted.cpp|\"../sdl/window.h\"|fail"
    "framework/foundation/maths/planted.h|\"../../services/time/scheduler.h\"|fail"
    "game/content/decks/planted.cpp|\"../../../platform/planted_handler.h\"|fail"
    "engine/ui/planted.h|\"./../text/fonts.h\"|fail"
    # Libraries the including one does not link, though the engine's
    # headless folders are all below the framework.
    "framework/foundation/text/planted.cpp|\"engine/audio/audio_mixer.h\"|fail"
    "framework/services/io/planted.cpp|\"engine/text/fonts.h\"|fail"
    "game/common/planted.h|\"engine/os/permissions.h\"|fail"
    "app/planted.cpp|\"app/demo/sample_screen.h\"|fail"
    # The round and the menus never include each other, in any form.
    "game/round/planted.cpp|\"game/menu/planted_menu.h\"|fail|never include each other"
    "game/menu/planted.h|\"game/round/planted_round.h\"|fail|never include each other"
    "game/round/cards/planted.cpp|\"../../menu/planted_menu.h\"|fail|never include each other"
    "game/menu/planted.h|<game/round/planted_round.h>|fail|never include each other"
    # Sub-folders of one library that include each other: the collections
    # build on the maths, so the maths may not build on the collections.
    "framework/foundation/maths/planted.cpp|\"framework/foundation/collections/list.h\"|fail|cycle"
    "game/content/planted.h|\"game/content/decks/deck_data.h\"|pass"
    "game/content/decks/planted.h|\"game/content/deckfiles/deck_paths.h\"|fail|cycle"
    "engine/net/crypto/planted.h|\"../http/http_request.h\"|pass"
    # A folder without a row.
    "engine/brand_new/planted.h|\"engine/core/errors.h\"|fail|add a row"
    "game/planted.h|\"engine/core/errors.h\"|fail|add a row"
    # Allowed.
    "app/planted.cpp|\"engine/sdl/window.h\"|pass"
    "game/flow/planted.cpp|\"game/menu/planted_menu.h\"|pass"
    "game/flow/planted.cpp|\"game/round/planted_round.h\"|pass"
    "game/flow/planted.cpp|<game/round/planted_round.h>|pass"
    "game/content/planted.cpp|\"platform/sdk_types/vantor_locale.h\"|pass"
    "game/common/planted.h|\"platform/sdk_types/vantor_locale.h\"|pass"
    "engine/ui/planted.h|\"engine/scene/scene.h\"|pass"
    "engine/ui/planted.h|\"../scene/scene.h\"|pass"
    "framework/services/io/planted.cpp|\"framework/foundation/text/text_utils.h\"|pass"
    "app/demo/ui_demo_planted.cpp|\"engine/ui/canvas.h\"|pass"
    "app/demo/ui_demo.cpp|\"engine/sdl/window.h\"|pass"
    "engine/text/planted.cpp|<vector>|pass"
    "engine/text/planted.cpp|<nlohmann/json.hpp>|pass"
)
plant() {
    local file=$1 include=$2 dir
    # The topmost folder the plant makes, taken away again afterwards.
    made=
    dir=$(dirname "$file")
    while [ "$dir" != . ] && [ ! -d "$work/tree/$dir" ]; do made=$dir; dir=$(dirname "$dir"); done
    kept=
    if [ -e "$work/tree/$file" ]; then kept=$work/kept && cp "$work/tree/$file" "$kept"; fi
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '#pragma once\n#include %s\n' "$include" >"$work/tree/$file"
}
unplant() {
    local file=$1
    if [ -n "$kept" ]; then mv "$kept" "$work/tree/$file"; else rm -f "$work/tree/$file"; fi
    [ -z "$made" ] || rm -rf "${work:?}/tree/$made"
}
for c in "${cases[@]}"; do
    IFS='|' read -r file include expected says <<<"$c"
    plant "$file" "$include"
    if "$check" --graph "$work/links.dot" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
    unplant "$file"
    [ "$got" = "$expected" ] || fail "$file including $include: expected $expected, got $got: $(cat "$work/out")"
    if [ "$got" = fail ]; then
        grep -qF "$file" "$work/out" || fail "the report does not name $file: $(cat "$work/out")"
        [ -z "$says" ] || grep -qF "$says" "$work/out" ||
            fail "$file including $include: the report does not say '$says': $(cat "$work/out")"
    fi
done
"$check" --graph "$work/links.dot" "$work/tree" >"$work/out" 2>&1 ||
    fail "the copy is not as it was after the planted cases: $(cat "$work/out")"

# The link graph comes from CMake itself: a copy whose content library no
# longer links the sound framework (which nothing else below it links) fails,
# both for the row that builds on it and for the includes that use it.
copy_tree
cp -r "$root/CMakeLists.txt" "$root/cmake" "$work/tree/"
mkdir -p "$work/tree/tests" && cp -r "$root/tests/fuzz" "$work/tree/tests/"
"$check" "$work/tree" >"$work/out" 2>&1 || fail "the copy with its CMake files fails: $(cat "$work/out")"
sed -i 's/ tavrix_sound)/)/' "$work/tree/game/content/CMakeLists.txt"
grep -q tavrix_sound "$work/tree/game/content/CMakeLists.txt" && fail "the planted CMake edit did not apply"
if "$check" "$work/tree" >"$work/out" 2>&1; then fail "a link taken out of CMake still passes"; fi
grep -q 'the row of game/content (charadix_content) builds on framework/sound, but charadix_content does not link tavrix_sound' "$work/out" ||
    fail "the looser row is not reported: $(cat "$work/out")"
grep -q '^game/content/.*framework/sound/.*charadix_content does not link tavrix_sound' "$work/out" ||
    fail "the include the link graph no longer allows is not reported: $(cat "$work/out")"
echo "ok"
