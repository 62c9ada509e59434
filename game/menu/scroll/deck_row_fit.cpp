#include "game/menu/scroll/deck_row_fit.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"

namespace Charadix {

void DeckRowFit::LateUpdate() {
    auto* row = Engine::ComponentCast<Engine::RectTransform>(transform());
    Engine::RectTransform* c = content.get();
    if (!row || !c) return;
    const float rowWidth = row->rect().width;
    Engine::LayoutElement* m = minimum.get();
    if (m && std::fabs(m->minWidth() - rowWidth) > 0.01f) m->setMinWidth(rowWidth);
    // A row longer than the screen whose grid is laid out from the right
    // starts at the row's right edge, so that it shows its first boxes, not
    // its last. One no longer than the row fills it (its minimum), and
    // until that minimum reaches it, it rests at the left edge as in either
    // direction.
    using Corner = Engine::GridLayoutGroup::Corner;
    const auto* grid = c->sceneObject()->GetComponent<Engine::GridLayoutGroup>();
    const bool fromRight =
        grid && (grid->startCorner() == Corner::UpperRight || grid->startCorner() == Corner::LowerRight);
    const float width = c->sizeDelta().x;
    // The content's pivot is its middle, its anchor the row's left edge.
    const float start = fromRight && width > rowWidth ? rowWidth - width / 2 : width / 2;
    if (start == lastStart_) return;
    const Engine::Vector2 p = c->anchoredPosition();
    // Moved along only while it rests at its start: a row scrolled by the
    // player keeps its place.
    if (lastStart_ == kUnset || std::fabs(p.x - lastStart_) < 0.5f)
        c->setAnchoredPosition(Engine::Vector2(start, p.y));
    lastStart_ = start;
}

}  // namespace Charadix
