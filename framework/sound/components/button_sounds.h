#pragma once
// Sounds of buttons, toggles and pointer triggers, and a button that
// switches one of the three volumes on and off.

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tavrix::SFX {

class ButtonSounds : public Engine::Behaviour, public Engine::IPointerDownHandler {
  public:
    ButtonSounds();
    ButtonSounds(const ButtonSounds& other);
    ButtonSounds& operator=(const ButtonSounds&) = delete;

    std::string clickSound;
    std::string pressSound;
    // Attach to nothing when created (the scene wires PlaySound itself).
    bool manualConnect = false;
    bool onPressDown = false;

    void PlaySound();
    void OnPointerDown(Engine::PointerEventData& event) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnToggleChanged(bool on);
    void OnTriggerClick(Engine::PointerEventData& event);

    // What it attached to, to detach when it goes first.
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Toggle> toggle_;
    Engine::Ref<Engine::EventTrigger> trigger_;
};

class SoundToggleButton : public Engine::Behaviour {
  public:
    enum class Channel : std::int32_t { MASTER = 0, MUSIC = 1, SOUNDS = 2 };

    Engine::Ref<Engine::Button> button;
    Channel channel = Channel::MASTER;
    Engine::Ref<Engine::Image> imageTarget;
    Engine::Ref<Engine::Sprite> onSprite, offSprite;
    Engine::Ref<Engine::Text> textTarget;
    std::string onText, offText;

    void UpdateView();
    void UpdateViewHandler(float value);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Toggle();
    bool attached_ = false;
    float ChannelVolume() const;
};

}  // namespace Tavrix::SFX
