#include "game/menu/scroll/deck_row_fit.h"

#include <cmath>

namespace Charadix {

void DeckRowFit::LateUpdate() {
    auto* row = Engine::ComponentCast<Engine::RectTransform>(transform());
    Engine::RectTransform* c = content.get();
    if (!row || !c) return;
    if (Engine::LayoutElement* m = minimum.get()) {
        const float width = row->rect().width;
        if (std::fabs(m->minWidth() - width) > 0.01f) m->setMinWidth(width);
    }
    const float width = c->sizeDelta().x;
    if (width == lastWidth_) return;
    const Engine::Vector2 p = c->anchoredPosition();
    if (lastWidth_ < 0 || std::fabs(p.x - lastWidth_ / 2) < 0.5f)
        c->setAnchoredPosition(Engine::Vector2(width / 2, p.y));
    lastWidth_ = width;
}

}  // namespace Charadix
