// The decorators of GameplayManager's Halloween mode. They work on the
// card view, so they are built with it: the round's settings stay below the
// screens that read them.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/sound/sound_manager.h"
#include "game/content/config/event_config.h"
#include "game/round/screens/ui_card.h"
#include "game/round/settings/gameplay_manager.h"

namespace Charadix {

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

}  // namespace Charadix
