#!/usr/bin/env bash
# scripts/check-layers over a temporary copy of the source folders: the tree
# as it is passes, and each planted include below must make it fail (or, for
# the allowed ones, still pass).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

copy_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    for top in engine framework game platform app; do
        [ -d "$root/$top" ] && cp -r "$root/$top" "$work/tree/"
    done
    return 0
}

copy_tree
"$root/scripts/check-layers" "$work/tree" >/dev/null || fail "the tree as it is breaks its layers"

# file to plant into | included header | expected outcome
cases=(
    "engine/core/planted.h|engine/math/vector.h|fail"
    "engine/math/planted.h|engine/system/time.h|fail"
    "engine/system/planted.cpp|engine/scene/scene.h|fail"
    "engine/scene/planted.h|engine/ui/canvas.h|fail"
    "engine/ui/planted.h|engine/text/fonts.h|fail"
    "engine/physics/planted.h|engine/sdl/window.h|fail"
    "engine/audio/planted.cpp|engine/graphics/camera.h|fail"
    "engine/text/planted.cpp|engine/sdl/render_device.h|fail"
    "engine/core/planted.cpp|framework/foundation/collections/list.h|fail"
    "framework/foundation/maths/planted.h|framework/services/time/scheduler.h|fail"
    "framework/services/io/planted.cpp|engine/sdl/window.h|fail"
    "framework/services/io/planted.cpp|app/demo/sample_screen.h|fail"
    "game/content/planted.cpp|engine/sdl/render_device.h|fail"
    "engine/brand_new/planted.h|engine/core/errors.h|fail"
    "platform/sdk_types/planted.h|game/common/popup_list.h|fail"
    "game/common/planted.h|game/content/locale/language_util.h|fail"
    "game/content/planted.cpp|platform/planted_handler.h|fail"
    "game/round/planted.cpp|game/menu/planted_menu.h|fail"
    "game/menu/planted.h|game/round/planted_round.h|fail"
    "game/ui/planted.h|game/flow/planted_flow.h|fail"
    "platform/planted.h|game/ui/planted_look.h|fail"
    "game/flow/planted.cpp|game/menu/planted_menu.h|pass"
    "game/flow/planted.cpp|game/round/planted_round.h|pass"
    "game/content/planted.cpp|platform/sdk_types/vantor_locale.h|pass"
    "game/common/planted.h|platform/sdk_types/vantor_locale.h|pass"
    "engine/ui/planted.h|engine/scene/scene.h|pass"
    "framework/services/io/planted.cpp|framework/foundation/text/text_utils.h|pass"
    "app/planted.cpp|engine/sdl/window.h|pass"
    "engine/text/planted.cpp|<vector>|pass"
)
for c in "${cases[@]}"; do
    IFS='|' read -r file header expected <<<"$c"
    copy_tree
    mkdir -p "$work/tree/$(dirname "$file")"
    if [[ $header == \<* ]]; then line="#include $header"; else line="#include \"$header\""; fi
    printf '#pragma once\n%s\n' "$line" >"$work/tree/$file"
    if "$root/scripts/check-layers" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
    [ "$got" = "$expected" ] || fail "$file including $header: expected $expected, got $got: $(cat "$work/out")"
    if [ "$got" = fail ]; then
        grep -q "$file" "$work/out" || fail "the report does not name $file: $(cat "$work/out")"
    fi
done
echo "ok"
