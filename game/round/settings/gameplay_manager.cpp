#include "game/round/settings/gameplay_manager.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/sound/sound_manager.h"
#include "game/common/debug_settings.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/round/screens/ui_card.h"

namespace Charadix {

GameplayManager::GameplayManager()
    : DEFAULT_VIDEO_SIZE(Engine::Screen::height() > kLargeVideoScreenHeight ? kLargeVideoSize
                                                                            : kSmallVideoSize),
      videoSize(DEFAULT_VIDEO_SIZE) {}

void GameplayManager::Init(const DeckData& deck, Tavrix::GameComponents& registry) {
    eventDetails_ = deck.eventDetails;
    components_ = &registry;
    eventDispatcher_ = registry.TryGet<Tavrix::IEventDispatcher>();
    settings_ = eventDetails_ ? eventDetails_->gameplayModeSettings : nullptr;
    clean = nullptr;
    if (const DebugSettings* debug = registry.TryGet<DebugSettings>())
        DEFAULT_GAME_TIME = static_cast<float>(debug->gameplayTime);
    InitBasicGameplay();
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
    const std::uintptr_t key = ++nextListenerKey_;
    Tavrix::IEventDispatcher* dispatcher = eventDispatcher_;
    return Tavrix::EventListener::Keyed(this, key, [this, dispatcher, key, timeLeft,
                                                    decorator](Tavrix::Event& e) {
        const auto* update = dynamic_cast<const GameplayEvent*>(&e);
        if (!update || !(update->time() < timeLeft)) return;
        decoratorList.emplace_back(decorator, true);
        if (dispatcher)
            dispatcher->Unregister(GameplayEvent::UPDATE_TIME,
                                   Tavrix::EventListener::Keyed(this, key, [](Tavrix::Event&) {}));
    });
}

GameplayManager::CardDecorator::Action GameplayManager::WordShrinkDecorator() {
    const std::optional<float> factor = settings_ ? settings_->wordShrinkFactor() : std::nullopt;
    float multiplier = factor.value_or(1.0f);
    // The timer is scaled by the inverse of the word: a word scaled to
    // nothing would take the timer to an infinite size.
    if (!(multiplier > 0.0f)) {
        Engine::Debug::LogWarning("The event's word-shrink factor " + std::to_string(multiplier) +
                                  " is not above 0; the word keeps its size.");
        multiplier = 1.0f;
    }
    auto scale = std::make_shared<float>(1.0f);
    return CardDecorator::Action([scale, multiplier](UICard& card) {
        card.SetTextScale(*scale);
        *scale *= multiplier;
    });
}

Engine::AudioSource* GameplayManager::AudioSourceOf(UICard& card, bool music) const {
    Engine::SceneObject* object = card.sceneObject();
    auto* source = object->GetComponent<Engine::AudioSource>();
    if (!source) {
        source = object->AddComponent<Engine::AudioSource>();
        source->setPlayOnAwake(false);
    }
    // Through the game's own groups, so that the player's volumes hold.
    if (const auto* sounds = components_ ? components_->TryGet<Tavrix::SFX::SoundManager>() : nullptr)
        if (const auto& group = music ? sounds->musicGroup : sounds->soundGroup)
            source->setOutputAudioMixerGroup(group);
    return source;
}

void GameplayManager::JumpscareDecorator(UICard& card) {
    if (!eventDetails_) return;
    if (const auto& animation = eventDetails_->jumpscareAnimation) {
        animation->Reset();
        card.SetAnimation(animation);
    }
    const std::shared_ptr<Engine::AudioClip> sound = eventDetails_->jumpscareSound;
    if (!sound) return;
    Engine::AudioSource* source = AudioSourceOf(card, false);
    source->setLoop(false);
    source->setClip(sound);
    source->Play();
    jumpscareSource_ = source;
    Engine::Ref<GameplayManager> self(this);
    Engine::Ref<Engine::AudioSource> played(source);
    Tavrix::Delayed::Call(sound->length(), Tavrix::Call::Delegate([self, played] {
        // A scare on the other card may have come meanwhile.
        if (self && self->jumpscareSource_ == played) self->jumpscareSource_ = nullptr;
    }));
}

Engine::AudioSource* GameplayManager::jumpscareSource() const {
    return jumpscareSource_.get();
}

void GameplayManager::MusicDecorator(UICard& card) {
    const std::shared_ptr<Engine::AudioClip> music =
        eventDetails_ ? eventDetails_->exportVideoMusic : nullptr;
    if (!music) return;
    Engine::AudioSource* source = AudioSourceOf(card, true);
    source->setLoop(false);
    source->setClip(music);
    source->Play();
    const Engine::Ref<Engine::AudioSource> playing(source);
    // Only the music: the card's source may be playing another sound by now.
    clean = Engine::Delegate<void()>::Bound(this, [playing, music] {
        Engine::AudioSource* s = playing.get();
        if (s && s->isPlaying() && s->clip() == music) s->Stop();
    });
}

void GameplayManager::Clean() {
    Engine::Debug::Log("GAME MANAGER CLEAN!");
    if (clean) clean();
}

}  // namespace Charadix
