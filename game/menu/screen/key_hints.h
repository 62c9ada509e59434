#pragma once
// The strip along the bottom of the menu that shows which keys move
// through it: up and down between sections, left and right along a row,
// Enter to open a deck, Page Up and Page Down a screen at a time, with the
// gamepad's names for them when a gamepad was used last. It shows the
// first time the menu is seen with a device and goes once the player has
// used one of those keys. The carousel has keys of its own (left and right
// page it, Enter or Space opens its card, down goes back to the decks):
// they show the first time the carousel has the focus.

#include <array>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/system/input.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

// Which keys the strip shows: those of the deck rows or of the carousel.
enum class HintSet { Decks = 0, Carousel = 1 };

class KeyHints : public Engine::Behaviour {
  public:
    KeyHints() = default;
    KeyHints(const KeyHints&) = default;
    KeyHints& operator=(const KeyHints&) = default;

    // The strip's object (a band along the bottom, the background fading in
    // behind it), the pill holding the keys, and its four key captions (a
    // set of fewer keys leaves the last ones hidden).
    Engine::Ref<Engine::SceneObject> strip;
    Engine::Ref<Engine::RectTransform> pill;
    std::array<Engine::Ref<Look::LookText>, 4> keys;
    // What each key does, beside it.
    std::array<Engine::Ref<Look::LookText>, 4> actions;

    // The captions of a device's keys, in strip order; empty past the set's last key.
    static std::array<std::string, 4> KeyNames(Engine::InputDevice device, HintSet set = HintSet::Decks);

    // Shows the set's strip for the device unless it was shown for them before.
    void ShowOnce(Engine::InputDevice device, HintSet set = HintSet::Decks);
    // The player knows the keys now.
    void Dismiss();
    bool shown() const;
    // Writes what the keys do in the language and lays the strip out in its
    // reading direction (the first key at the start of the line).
    void Relocalise(const std::string& language);
    // What each key does, in strip order, in the language (else English).
    static std::array<std::string, 4> ActionNames(const std::string& language, HintSet set = HintSet::Decks);
    Engine::InputDevice device() const noexcept { return device_; }
    // The set the strip shows, or showed last.
    HintSet set() const noexcept { return set_; }

    // Builds the strip at the bottom of `parent`.
    static KeyHints* Make(Engine::RectTransform* parent, const std::string& language);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;
    void LateUpdate() override;

  private:
    Engine::InputDevice device_ = Engine::InputDevice::Keyboard;
    HintSet set_ = HintSet::Decks;
    // Shown before, by set and device.
    std::array<std::array<bool, 2>, 2> seen_{};
    float fittedWidth_ = -1;
    bool rightToLeft_ = false;
    std::string language_ = "en";

    friend void ArrangeHints(KeyHints& hints);
};

}  // namespace Charadix
