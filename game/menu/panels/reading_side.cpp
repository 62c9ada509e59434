/*
 * Turns a part of the menu between left-to-right and right-to-left in place. The two free
 * functions attach a ReadingSide that records which direction the part is laid out for, and Follow
 * acts on the layout only when the wanted direction differs from that record. The grid and rect
 * steps are their own inverse, so the record must match the real layout or a turn ends on the
 * wrong side.
 */
#include "game/menu/panels/reading_side.h"

#include <cmath>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

namespace {

// Relies on anchors numbered row by row in threes: 3 has column 0 and becomes 3 - 0 + 2 = 5, 5
// goes back to 3, and 4 in the middle stays.
Engine::TextAnchor MirroredAnchor(Engine::TextAnchor anchor) {
    const int a = int(anchor);
    const int column = a % 3;
    return Engine::TextAnchor(a - column + (2 - column));
}

Engine::GridLayoutGroup::Corner MirroredCorner(Engine::GridLayoutGroup::Corner corner) {
    using C = Engine::GridLayoutGroup::Corner;
    switch (corner) {
        case C::UpperLeft: return C::UpperRight;
        case C::UpperRight: return C::UpperLeft;
        case C::LowerLeft: return C::LowerRight;
        case C::LowerRight: return C::LowerLeft;
    }
    return corner;
}

}  // namespace

void ReadingSide::Follow(bool toRightToLeft, const std::string& language) {
    // Comes before the early return because two languages can share a direction and the text still
    // needs the new one.
    if (auto* text = sceneObject()->GetComponent<Look::LookText>()) text->SetLanguage(language);
    if (toRightToLeft == rightToLeft) return;
    rightToLeft = toRightToLeft;
    if (auto* grid = sceneObject()->GetComponent<Engine::GridLayoutGroup>()) {
        grid->setStartCorner(MirroredCorner(grid->startCorner()));
        grid->setChildAlignment(MirroredAnchor(grid->childAlignment()));
    }
    auto* rect = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (!rect) return;
    if (mirrorScale) {
        const Engine::Vector3 k = rect->localScale();
        // The absolute value makes the sign depend on the direction alone, whatever sign the scale
        // had before.
        rect->setLocalScale(Engine::Vector3(rightToLeft ? -std::abs(k.x) : std::abs(k.x), k.y, k.z));
    }
    if (!mirrorRect) return;
    // Read in full before the first set, since the new minimum comes from the old maximum: anchors
    // 0 to 0.25 become 0.75 to 1, and x 30 becomes -30.
    const Engine::Vector2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
    const Engine::Vector2 at = rect->anchoredPosition();
    rect->setAnchorMin(Engine::Vector2(1 - max.x, min.y));
    rect->setAnchorMax(Engine::Vector2(1 - min.x, max.y));
    rect->setPivot(Engine::Vector2(1 - pivot.x, pivot.y));
    rect->setAnchoredPosition(Engine::Vector2(-at.x, at.y));
}

// Only records the direction and moves nothing, so the caller must already have laid the rect out
// for this language.
ReadingSide* FollowReading(Engine::Component* rect, const std::string& language, bool mirrorRect) {
    if (!rect) return nullptr;
    auto* side = rect->sceneObject()->AddComponent<ReadingSide>();
    side->rightToLeft = Look::Fonts::IsRightToLeft(language);
    side->mirrorRect = mirrorRect;
    return side;
}

ReadingSide* TurnForReading(Engine::Component* rect, const std::string& language) {
    ReadingSide* side = FollowReading(rect, language, false);
    if (!side) return nullptr;
    side->mirrorScale = true;
    // Laid out left to right so far: the follow turns it when it must.
    const bool rightToLeft = side->rightToLeft;
    // Follow returns early when the directions agree, so the record starts as left to right;
    // otherwise a right-to-left part would keep its positive scale.
    side->rightToLeft = false;
    side->Follow(rightToLeft, language);
    return side;
}

}  // namespace Charadix
