#pragma once
// A key the players can press, shown where it matters: the key's name on
// a key cap and what it does beside it ("Esc  Back to the menu"), in the
// reading direction of the selected language. The texts are taken again
// whenever the hint is switched on, the key's name from the device the
// players used last when it is the back key (Escape on a keyboard, the
// gamepad's own name for B). The hint sizes itself to its texts around its
// anchored position; `extent` is the size it takes.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "game/round/screens/round_strings.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

class KeyHint : public Engine::Behaviour {
  public:
    // The cap and its label, the text beside it.
    Engine::Ref<Engine::Image> keyCap;
    Engine::Ref<Look::LookText> keyLabel;
    Engine::Ref<Look::LookText> caption;
    // The key's name when it is not the back key.
    std::string keyName;
    bool backKey = false;
    LocalizedString captionString;
    // Kept in the parent's top corner at the end of the reading direction,
    // this far in from its edges.
    bool inTopEndCorner = false;
    Engine::Vector2 cornerInset;

    // The texts again, and the hint laid out for them.
    void Refresh();
    Engine::Vector2 extent() const noexcept { return extent_; }

  protected:
    void OnEnable() override { Refresh(); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Vector2 extent_;
};

// A hint under the parent: a cap on `capColor` with `textColor` beside it.
KeyHint* BuildKeyHint(Engine::Transform* parent, const std::string& name, const std::string& captionKey,
                      Engine::Color capColor, Engine::Color capTextColor, Engine::Color textColor);

}  // namespace Charadix
