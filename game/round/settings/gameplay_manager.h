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

#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "framework/services/registry/game_components.h"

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

  private:
    void InitBasicGameplay();
    void InitLumigramGameplay();

    std::shared_ptr<EventConfigItem> eventDetails_;
    std::shared_ptr<EventGameplayModeSettings> settings_;
};

}  // namespace Charadix
