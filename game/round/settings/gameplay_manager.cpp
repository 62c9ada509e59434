/*
 * Builds a round's settings in layers: defaults first, then the deck's own length, then the
 * photo-print event's values, so a later layer overwrites an earlier one. A second, separate path
 * adds card decorators and a time listener that waits for its moment and then removes itself. Init
 * drops any clean-up without running it, so Clean has to come before the next Init while that
 * listener is still registered.
 */
#include "game/round/settings/gameplay_manager.h"

#include "engine/core/log.h"
#include "engine/system/screen.h"
#include "game/common/debug_settings.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"

namespace Charadix {

// The member order in the class matters: videoSize copies DEFAULT_VIDEO_SIZE, which must be
// initialised first. A screen exactly 1400 high still gets the small size.
GameplayManager::GameplayManager()
    : DEFAULT_VIDEO_SIZE(Engine::Screen::height() > kLargeVideoScreenHeight ? kLargeVideoSize
                                                                            : kSmallVideoSize),
      videoSize(DEFAULT_VIDEO_SIZE) {}

// The registry and its dispatcher are kept as raw pointers, so both must outlive their use here.
void GameplayManager::Init(const DeckData& deck, Tavrix::GameComponents& registry) {
    eventDetails_ = deck.eventDetails;
    components_ = &registry;
    eventDispatcher_ = registry.TryGet<Tavrix::IEventDispatcher>();
    settings_ = eventDetails_ ? eventDetails_->gameplayModeSettings : nullptr;
    clean = nullptr;
    // Must precede InitBasicGameplay, which copies this default into gameTime.
    if (const DebugSettings* debug = registry.TryGet<DebugSettings>())
        DEFAULT_GAME_TIME = static_cast<float>(debug->gameplayTime);
    InitBasicGameplay();
    // With a default of 60 and a custom length of 90 the round lasts 90; photo-print settings of
    // 30 then make it 30.
    if (deck.customRoundLength != 0) gameTime = static_cast<float>(deck.customRoundLength);
    // A Halloween event plays as a basic round.
    if (eventDetails_ && eventDetails_->gameplayMode() == PHOTO_PRINT_MODE) InitLumigramGameplay();
}

void GameplayManager::InitBasicGameplay() {
    decoratorList.clear();
    instructionImage = nullptr;
    gameTime = DEFAULT_GAME_TIME;
    instructionDelay = DEFAULT_INSTRUCTION_DELAY;
    videoSize = DEFAULT_VIDEO_SIZE;
}

void GameplayManager::InitLumigramGameplay() {
    if (!settings_) {
        // Without settings this also replaces a custom deck length applied earlier.
        gameTime = DEFAULT_GAME_TIME;
        videoSize = DEFAULT_VIDEO_SIZE;
        return;
    }
    gameTime = settings_->roundLengthSeconds();
    videoSize = settings_->exportVideoSize();
    // Nothing can be recorded at a zero width or height: an event that names
    // no usable size records at the default one.
    if (!(videoSize.x > 0.0f && videoSize.y > 0.0f)) {
        Engine::Debug::LogWarning(
            "The photo-print event names no export video size; the round records at the "
            "default size.");
        // Width and height are replaced together, so 1280 by 0 never leaves a mixed size.
        videoSize = DEFAULT_VIDEO_SIZE;
    }
}

void GameplayManager::InitHaloweenGameplay() {
    instructionImage = eventDetails_ ? eventDetails_->instructionImage : nullptr;
    instructionDelay = kHalloweenInstructionDelay;
    const Tavrix::EventListener scare = SetDecoratorAt(
        kJumpscareTimeLeft, CardDecorator::Action(this, &GameplayManager::JumpscareDecorator), false);
    Tavrix::IEventDispatcher* dispatcher = eventDispatcher_;
    if (dispatcher) dispatcher->Register(GameplayEvent::UPDATE_TIME, scare, 0);
    decoratorList.emplace_back(WordShrinkDecorator(), false);
    clean = Engine::Delegate<void()>::Bound(this, [dispatcher, scare] {
        if (dispatcher) dispatcher->Unregister(GameplayEvent::UPDATE_TIME, scare);
    });
}

Tavrix::EventListener GameplayManager::SetDecoratorAt(float timeLeft,
                                                      CardDecorator::Action decorator, bool) {
    // The owner and this number identify the listener, which is why an empty body is enough to
    // unregister it below.
    const std::uintptr_t key = ++nextListenerKey_;
    Tavrix::IEventDispatcher* dispatcher = eventDispatcher_;
    return Tavrix::EventListener::Keyed(this, key, [this, dispatcher, key, timeLeft,
                                                    decorator](Tavrix::Event& e) {
        const auto* update = dynamic_cast<const GameplayEvent*>(&e);
        // The comparison is strict: with a limit of 15, an update at 15.0 does nothing and one at
        // 14.9 fires.
        if (!update || !(update->time() < timeLeft)) return;
        decoratorList.emplace_back(decorator, true);
        if (dispatcher)
            dispatcher->Unregister(GameplayEvent::UPDATE_TIME,
                                   Tavrix::EventListener::Keyed(this, key, [](Tavrix::Event&) {}));
    });
}

// Leaves decoratorList as it is; the next Init empties it.
void GameplayManager::Clean() {
    Engine::Debug::Log("GAME MANAGER CLEAN!");
    if (clean) clean();
}

}  // namespace Charadix
