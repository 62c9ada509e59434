/*
 * Fits a box into its parent by one uniform scale, and fits it again in LateUpdate only when the
 * parent or its size differs from what the last fit recorded.
 */
#include "game/menu/deckbox/deck_box_fit.h"

#include <algorithm>

namespace Charadix {

namespace {
bool Differ(Engine::Vector2 a, Engine::Vector2 b) {
    return std::abs(a.x - b.x) > 1e-3f || std::abs(a.y - b.y) > 1e-3f;
}
}  // namespace

void DeckBoxFit::Apply() {
    auto* box = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (!box || designSize.x <= 0 || designSize.y <= 0) return;
    Engine::Transform* parent = box->parent();
    Engine::Vector2 room = box->parentRect().size();
    fittedParent_ = parent;
    fittedParentSize_ = room;
    // A parent without a size (not a rect, or not laid out yet) keeps the design.
    float s = 1;
    // The tighter side decides: a 300 by 200 parent and a 600 by 800 design give min(0.5, 0.25, 1)
    // = 0.25, so the box becomes 150 by 200.
    if (room.x > 0 && room.y > 0)
        s = std::min({room.x / designSize.x, room.y / designSize.y, 1.0f});
    // With both anchors on one point the size delta is the box's whole size, whatever the parent
    // measures.
    box->setAnchorMin(Engine::Vector2(0.5f, 0.5f));
    box->setAnchorMax(Engine::Vector2(0.5f, 0.5f));
    box->setPivot(Engine::Vector2(0.5f, 0.5f));
    box->setSizeDelta(designSize * s);
    if (Engine::RectTransform* f = face.get()) {
        f->setSizeDelta(designSize);
        f->setLocalScale(Engine::Vector3(s, s, 1));
    }
}

void DeckBoxFit::LateUpdate() {
    auto* box = Engine::ComponentCast<Engine::RectTransform>(transform());
    if (!box) return;
    if (fittedParent_.value().get() != box->parent() ||
        Differ(fittedParentSize_.value(), box->parentRect().size()))
        Apply();
}

}  // namespace Charadix
