#pragma once
// Keeps a deck row's content at least as wide as the row, so that a short
// row starts at the row's reading edge (the scroll view would otherwise
// pull a content narrower than itself back and forth between its edges),
// and keeps a row that rests at its first slot there when its content grows
// or shrinks (a box added to the front, a language that hides some), the
// row is resized, or the language turns the grid round. The reading edge is
// the left one, or the right one when the content's grid is laid out from a
// right corner. The content is anchored at the row's left edge with its
// pivot in its middle, as the deck rows have it.

#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout.h"

namespace Charadix {

class DeckRowFit : public Engine::Behaviour {
  public:
    DeckRowFit() = default;
    DeckRowFit(const DeckRowFit& o) : Engine::Behaviour(o), content(o.content), minimum(o.minimum) {}
    DeckRowFit& operator=(const DeckRowFit& o) {
        content = o.content;
        minimum = o.minimum;
        return *this;
    }

    Engine::Ref<Engine::RectTransform> content;
    // A layout element on the content, whose minimum width follows the row's.
    Engine::Ref<Engine::LayoutElement> minimum;

  protected:
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        content = map.Remap(content);
        minimum = map.Remap(minimum);
    }

  private:
    static constexpr float kUnset = -1e30f;
    float lastStart_ = kUnset;
};

}  // namespace Charadix
