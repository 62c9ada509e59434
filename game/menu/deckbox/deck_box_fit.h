#pragma once
// Keeps a deck box the shape of its face. The face is laid out once, at its
// design size (the size of an opened box); the box takes that shape as
// large as its parent allows, never larger than the design, and the face
// is scaled to fill it. A box in a row's slot is thus a miniature of the
// opened box, and an opened box draws its texts and shapes at their own
// size. The box follows its parent whenever the parent's size changes or
// the box moves to another parent.

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"

namespace Charadix {

class DeckBoxFit : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::RectTransform> face;
    Engine::Vector2 designSize{600, 800};

    // Sizes the box (centred in its parent) and scales the face, now.
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override { face = map.Remap(face); }

  private:
    Engine::NotCloned<Engine::Ref<Engine::Transform>> fittedParent_;
    Engine::NotCloned<Engine::Vector2> fittedParentSize_;
};

}  // namespace Charadix
