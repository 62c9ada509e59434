#pragma once
// The settings of one round: how long it lasts, how long the instruction
// card stays before the countdown, the instruction card's picture, the size
// of the recorded video, and the decorations a special event's mode puts on
// each new card of the recording with their clean-up.
//
// The round state makes one and calls Init at every entry into the round;
// the recorder keeps one of its own. The round's records ("INIT_GAMEPLAY",
// "RESTART_LEVEL") hand it to the round screens by handle. Init resets
// everything except the default round time (replaced for good by a
// registered DebugSettings) and the default video size (fixed from the
// screen height when the object was made).
//
// Round time, in order of precedence: a photo-print event's own round
// length (with its settings), else the deck's custom round length when not
// 0, else the default (60 s, or the debug round time).
//
// A Halloween event's mode (InitHaloweenGameplay and its decorators) is
// built but Init does not switch it on: such a deck plays as a basic round,
// with no decorators and no clean-up.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"

namespace Engine {
class AudioSource;
}

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class DeckData;
class EventConfigItem;
class EventGameplayModeSettings;
class UICard;

class GameplayManager : public Engine::Object {
  public:
    static constexpr float kGameTime = 60.0f;
    static constexpr float kInstructionDelay = 1.5f;
    // Screens taller than this (in pixels) record the large video size.
    static constexpr int kLargeVideoScreenHeight = 1400;
    static constexpr Engine::Vector2 kSmallVideoSize{640, 320};
    static constexpr Engine::Vector2 kLargeVideoSize{1280, 720};
    // Gameplay modes of special events.
    static constexpr const char* PHOTO_PRINT_MODE = "lumigram";
    static constexpr const char* HALLOWEEN_MODE = "halloween";
    // The Halloween mode: its instruction card stays this long, and the
    // jump-scare comes on the first card once fewer seconds than this are
    // left.
    static constexpr float kHalloweenInstructionDelay = 5.0f;
    static constexpr float kJumpscareTimeLeft = 15.0f;

    // A decoration of each new card of the recording (the screens apply the
    // list in order and drop the one-time entries after their first use).
    struct CardDecorator {
        using Action = Engine::Delegate<void(UICard&)>;
        CardDecorator(Action decorator, bool oneTime)
            : decorator(std::move(decorator)), oneTime(oneTime) {}
        Action decorator;
        bool oneTime = false;
    };

    // Seconds; replaced by the debug round time when DebugSettings is
    // registered at Init, and kept so for later rounds.
    float DEFAULT_GAME_TIME = kGameTime;
    float DEFAULT_INSTRUCTION_DELAY = kInstructionDelay;
    // From the screen height at construction.
    Engine::Vector2 DEFAULT_VIDEO_SIZE;

    // Seconds of this round.
    float gameTime = kGameTime;
    // Seconds between "SHOW_INSTRUCTION" and "START_COUNTDOWN".
    float instructionDelay = kInstructionDelay;
    // Shown on the instruction card instead of its text; null for none.
    std::shared_ptr<Tavrix::AdvancedTexture> instructionImage;
    // Width and height of the recorded video, in pixels.
    Engine::Vector2 videoSize;
    std::vector<CardDecorator> decoratorList;
    // The event mode's clean-up; null for none.
    Engine::Delegate<void()> clean;

    GameplayManager();

    // Sets up the round of the deck; `registry` tells whether DebugSettings
    // is registered.
    void Init(const DeckData& deck, Tavrix::GameComponents& registry);
    // Logs "GAME MANAGER CLEAN!" and runs `clean` when set (it stays set).
    void Clean();

    // The special event attached to the deck at the last Init, and its
    // gameplay-mode settings; null without.
    const std::shared_ptr<EventConfigItem>& eventDetails() const noexcept { return eventDetails_; }
    const std::shared_ptr<EventGameplayModeSettings>& settings() const noexcept {
        return settings_;
    }

    // --- the Halloween mode, after an Init with the event's deck (the
    // decorators that work on the card are built with the card view, in
    // screens/event_mode_decorators.cpp) ---
    // The event's instruction picture and a longer instruction; a jump-scare
    // on the first card below kJumpscareTimeLeft seconds left (through a
    // listener on the "app" dispatcher kept at Init); the word shrinking on
    // every card; `clean` takes the jump-scare's listener away again.
    void InitHaloweenGameplay();
    // An "UPDATE_TIME" listener that, at the first time below `timeLeft`,
    // adds `decorator` to the list and removes itself. The decorator always
    // joins as a one-time one, whatever `oneTime` says: a scare that came
    // back on every later card would be none.
    Tavrix::EventListener SetDecoratorAt(float timeLeft, CardDecorator::Action decorator,
                                         bool oneTime);
    // Each use sets the card's word to its own scale, starting at 1, then
    // multiplies that scale by the event's word-shrink factor (1 without).
    // Copies share the scale, as the list is copied before it is run.
    CardDecorator::Action WordShrinkDecorator();
    // The event's jump-scare animation from its first frame over the card,
    // and its sound once from the card's audio source.
    void JumpscareDecorator(UICard& card);
    // The event's export-video music once from the card's audio source;
    // `clean` then stops it if it is still playing.
    void MusicDecorator(UICard& card);

    // The audio source playing the last jump-scare, until the sound's length
    // has passed; null after.
    Engine::AudioSource* jumpscareSource() const;

  private:
    void InitBasicGameplay();
    void InitLumigramGameplay();
    // The card's own audio source (one is added to a card that has none),
    // playing into the registered sound manager's sound or music group.
    Engine::AudioSource* AudioSourceOf(UICard& card, bool music) const;

    std::shared_ptr<EventConfigItem> eventDetails_;
    std::shared_ptr<EventGameplayModeSettings> settings_;
    Tavrix::GameComponents* components_ = nullptr;
    // The "app" dispatcher of the registry at Init; null when it has none.
    Tavrix::IEventDispatcher* eventDispatcher_ = nullptr;
    Engine::Ref<Engine::AudioSource> jumpscareSource_;
    // Tells apart the listeners SetDecoratorAt hands out.
    std::uintptr_t nextListenerKey_ = 0;
};

}  // namespace Charadix
