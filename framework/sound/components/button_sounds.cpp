/*
 * Plays sounds for clicks and presses on a UI control, and switches a volume channel on or off
 * from a button. ButtonSounds hooks itself to one control in Awake and remembers which, so that
 * OnDestroy can unhook it; the click paths end in PlaySound. SoundToggleButton asks SoundManager
 * for the channel's volume each time it is needed and keeps no on/off flag, so UpdateView has to
 * run after a change to show it.
 */
#include "framework/sound/components/button_sounds.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "framework/foundation/scene/scene_object_extensions.h"
#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_manager.h"

namespace Tavrix::SFX {

ButtonSounds::ButtonSounds() : clickSound(NoSoundId()), pressSound(NoSoundId()) {}

// Copies the settings but not button_, toggle_ or trigger_: those record where the source object
// hooked itself, and a copy that took them over would have OnDestroy look for handlers it never
// added.
ButtonSounds::ButtonSounds(const ButtonSounds& other)
    : Behaviour(other),
      clickSound(other.clickSound),
      pressSound(other.pressSound),
      manualConnect(other.manualConnect),
      onPressDown(other.onPressDown) {}

void ButtonSounds::Awake() {
    // With manualConnect nothing is hooked or remembered, so playing the click sound is up to
    // whoever calls PlaySound.
    if (manualConnect) return;
    // The first match wins, in the order Button, Toggle, EventTrigger, so an object carrying
    // several of them gets one hook and one sound per click.
    if (auto* b = GetComponent<Engine::Button>()) {
        button_ = b;
        b->onClick().Add(Engine::Delegate<void()>(this, &ButtonSounds::PlaySound));
    } else if (auto* t = GetComponent<Engine::Toggle>()) {
        toggle_ = t;
        t->onValueChanged().Add(Engine::Delegate<void(bool)>(this, &ButtonSounds::OnToggleChanged));
    } else if (auto* trigger = GetComponent<Engine::EventTrigger>()) {
        trigger_ = trigger;
        Engine::Delegate<void(Engine::PointerEventData&)> handler(this,
                                                                  &ButtonSounds::OnTriggerClick);
        // An existing PointerClick entry is shared; a new one is added only when there is none.
        // The return matters, since the handler has been moved away by then.
        for (auto& entry : trigger->triggers()) {
            if (entry.eventID == Engine::EventTriggerType::PointerClick) {
                entry.callback.Add(std::move(handler));
                return;
            }
        }
        Engine::EventTrigger::Entry entry;
        entry.eventID = Engine::EventTriggerType::PointerClick;
        entry.callback.Add(std::move(handler));
        trigger->triggers().push_back(std::move(entry));
    } else {
        Engine::Debug::LogError(std::string("This game object has none of ") + "Button" + " or " +
                                "Toggle" + " component. Destroying " + "\"" +
                                SceneObjectExtensions::GetNamePathWithComponentName(transform()) +
                                "\"" + " .");
        Engine::Object::Destroy(this);
    }
}

void ButtonSounds::OnDestroy() {
    // The delegates are built anew with the same object and method as in Awake, so they must
    // change together with the ones added there.
    if (Engine::Button* b = button_.get())
        b->onClick().Remove(Engine::Delegate<void()>(this, &ButtonSounds::PlaySound));
    if (Engine::Toggle* t = toggle_.get())
        t->onValueChanged().Remove(
            Engine::Delegate<void(bool)>(this, &ButtonSounds::OnToggleChanged));
    if (Engine::EventTrigger* trigger = trigger_.get()) {
        Engine::Delegate<void(Engine::PointerEventData&)> handler(this,
                                                                  &ButtonSounds::OnTriggerClick);
        // Awake does not record which entry took the handler, so it is removed from each of them.
        for (auto& entry : trigger->triggers()) entry.callback.Remove(handler);
    }
}

void ButtonSounds::OnToggleChanged(bool on) {
    // Switching off stays silent. In a group where one toggle's selection clears another, only the
    // newly selected one sounds.
    if (on) PlaySound();
}

void ButtonSounds::OnTriggerClick(Engine::PointerEventData&) {
    PlaySound();
}

void ButtonSounds::PlaySound() {
    if (IsNoSound(clickSound)) return;
    if (SoundManager* m = SoundManager::instance()) m->PlaySound(clickSound, false, false);
}

// Independent of manualConnect and of the control found in Awake; it needs only a pressSound.
void ButtonSounds::OnPointerDown(Engine::PointerEventData&) {
    if (IsNoSound(pressSound)) return;
    if (SoundManager* m = SoundManager::instance()) m->PlaySound(pressSound, false, false);
}

void SoundToggleButton::Start() {
    button = GetComponent<Engine::Button>();
    if (Engine::Button* b = button.get()) {
        b->onClick().Add(Engine::Delegate<void()>(this, &SoundToggleButton::Toggle));
        // Lets OnDestroy tell a button hooked here from one that was merely assigned to the field.
        attached_ = true;
    }
    UpdateView();
}

// Without a sound manager the volume counts as 0, so the view shows the off state.
float SoundToggleButton::ChannelVolume() const {
    SoundManager* m = SoundManager::instance();
    if (!m) return 0;
    switch (channel) {
        case Channel::MASTER:
            return m->masterVolumeNormalized();
        case Channel::MUSIC:
            return m->musicVolumeNormalized();
        case Channel::SOUNDS:
            return m->soundVolumeNormalized();
    }
    return 0;
}

void SoundToggleButton::Toggle() {
    SoundManager* m = SoundManager::instance();
    if (!m) return;
    // The earlier level is not remembered: a channel at 0.4 goes to 0 on the first click and to 1
    // on the second.
    const float value = ChannelVolume() == 0 ? 1.0f : 0.0f;
    switch (channel) {
        case Channel::MASTER:
            m->setMasterVolumeNormalized(value);
            break;
        case Channel::MUSIC:
            m->setMusicVolumeNormalized(value);
            break;
        case Channel::SOUNDS:
            m->setSoundVolumeNormalized(value);
            break;
    }
    UpdateView();
}

void SoundToggleButton::UpdateView() {
    const bool known =
        channel == Channel::MASTER || channel == Channel::MUSIC || channel == Channel::SOUNDS;
    // Any volume above 0 counts as on, however low. The image and the text are each optional.
    const bool on = known && ChannelVolume() > 0;
    if (Engine::Image* image = imageTarget.get())
        image->setSprite(on ? onSprite.get() : offSprite.get());
    if (Engine::Text* text = textTarget.get()) text->setText(on ? onText : offText);
}

// The passed value is ignored; the view reads the volume of its own channel again.
void SoundToggleButton::UpdateViewHandler(float) {
    UpdateView();
}

void SoundToggleButton::OnDestroy() {
    if (Engine::Button* b = button.get(); b && attached_)
        b->onClick().Remove(Engine::Delegate<void()>(this, &SoundToggleButton::Toggle));
    if (SoundManager* m = SoundManager::tryInstance().get()) {
        Engine::Delegate<void(float)> handler(this, &SoundToggleButton::UpdateViewHandler);
        m->onMusicVolumeChanged.Remove(handler);
        m->onSoundVolumeChanged.Remove(handler);
    }
}

}  // namespace Tavrix::SFX
