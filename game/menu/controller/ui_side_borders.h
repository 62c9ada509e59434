/*
 * Holds the references to a left and a right image and passes new textures to them through
 * SetBorders, keeping no texture itself.
 */
#pragma once
// The two decorative border pictures down the menu's sides, each as wide as
// its picture's pixels.

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/ui/graphic.h"

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class UISideBorders : public Engine::Behaviour {
  public:
    UISideBorders() = default;
    UISideBorders(const UISideBorders& o) : Engine::Behaviour(o), leftBorder(o.leftBorder), rightBorder(o.rightBorder) {}
    UISideBorders& operator=(const UISideBorders& o) {
        leftBorder = o.leftBorder;
        rightBorder = o.rightBorder;
        return *this;
    }

    Engine::Ref<Engine::Image> leftBorder;
    Engine::Ref<Engine::Image> rightBorder;

    // Either texture may be null, and that side then keeps what it shows.
    void SetBorders(const std::shared_ptr<Tavrix::AdvancedTexture>& left,
                    const std::shared_ptr<Tavrix::AdvancedTexture>& right);

  protected:
    // A copy starts with the source's references; this step exchanges them through the clone map,
    // so a cloned hierarchy can point at its own images.
    void RemapReferences(const Engine::CloneMap& map) override {
        leftBorder = map.Remap(leftBorder);
        rightBorder = map.Remap(rightBorder);
    }
};

}  // namespace Charadix
