#pragma once
// The strip along the bottom of the menu that shows which keys move
// through it: up and down between sections, left and right along a row,
// Enter to open a deck, Page Up and Page Down a screen at a time, with the
// gamepad's names for them when a gamepad was used last. It shows the
// first time the menu is seen with a device and goes once the player has
// used one of those keys.

#include <array>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/system/input.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

class KeyHints : public Engine::Behaviour {
  public:
    KeyHints() = default;
    KeyHints(const KeyHints&) = default;
    KeyHints& operator=(const KeyHints&) = default;

    // The strip's object (a band along the bottom, the background fading in
    // behind it), the pill holding the keys, and its four key captions.
    Engine::Ref<Engine::SceneObject> strip;
    Engine::Ref<Engine::RectTransform> pill;
    std::array<Engine::Ref<Look::LookText>, 4> keys;
    // What each key does, beside it.
    std::array<Engine::Ref<Look::LookText>, 4> actions;

    // The captions of a device's keys, in strip order.
    static std::array<std::string, 4> KeyNames(Engine::InputDevice device);

    // Shows the strip for the device unless it was shown for it before.
    void ShowOnce(Engine::InputDevice device);
    // The player knows the keys now.
    void Dismiss();
    bool shown() const;
    // Writes what the keys do in the language and lays the strip out in its
    // reading direction (the first key at the start of the line).
    void Relocalise(const std::string& language);
    // What each key does, in strip order, in the language (else English).
    static std::array<std::string, 4> ActionNames(const std::string& language);
    Engine::InputDevice device() const noexcept { return device_; }

    // Builds the strip at the bottom of `parent`.
    static KeyHints* Make(Engine::RectTransform* parent, const std::string& language);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;
    void LateUpdate() override;

  private:
    Engine::InputDevice device_ = Engine::InputDevice::Keyboard;
    std::array<bool, 2> seen_{};
    float fittedWidth_ = -1;
    bool rightToLeft_ = false;

    friend void ArrangeHints(KeyHints& hints);
};

}  // namespace Charadix
