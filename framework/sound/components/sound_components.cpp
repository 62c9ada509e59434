/*
 * Turns an object's start, a body's movement and hits, and the progress of an animation state into
 * sounds on the object's SoundSource, or on the SoundManager for animation sounds that are not 3D.
 * Requests to a SoundSource skip an id that is already playing, except one-shot animation sounds,
 * which may overlap. For an animation state, OnStateEnter resets the progress, OnStateMove fires
 * the moments passed since the previous step, and leaving the state or a matching animator event
 * runs CleanUp.
 */
#include "framework/sound/components/sound_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_manager.h"

namespace Tavrix::SFX {

void SoundSourceStartSound::Start() {
    SoundSource* source = GetComponent<SoundSource>();
    if (!source || sound.empty() || IsNoSound(sound)) return;
    if (loop)
        source->PlayLoopedSound(sound, true);
    else
        source->PlaySound(sound, true);
}

void MoveSoundGenerator::Start() {
    lastPosition = transform()->position();
    source = GetComponent<SoundSource>();
    rigid = GetComponent<Engine::Rigidbody>();
}

// Compares the distance moved in one physics step with two thresholds, so small changes of speed
// do not keep restarting the loop: a step of 0.002 starts nothing while silent and stops nothing
// while playing.
void MoveSoundGenerator::FixedUpdate() {
    const Engine::Vector3 position = transform()->position();
    const float d = Engine::Vector3::Distance(position, lastPosition);
    if (SoundSource* s = source.get()) {
        if (d > kStartDistance && !isPlaying) {
            s->PlayLoopedSound(sound, true);
            isPlaying = true;
        } else if (d <= kStopDistance && isPlaying) {
            s->StopSound(sound);
            isPlaying = false;
        }
    }
    lastPosition = position;
}

void MoveSoundGenerator::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::Rigidbody* body = rigid.get();
    SoundSource* s = source.get();
    if (!body || !s || IsNoSound(collisionSound)) return;
    const Engine::Vector3 velocity = body->velocity();
    const float length = velocity.magnitude();
    // Dividing by a length near zero would give a meaningless direction. With the zero vector,
    // direction.y is 0, so floor contacts are skipped while contacts with walls still sound.
    const Engine::Vector3 direction =
        length > 0.00001f ? velocity / length : Engine::Vector3::zero();
    // On a floor, a velocity of (3, -1, 0) gives direction.y of about -0.32 and stays quiet, while
    // (1, -2, 0) gives about -0.89 and sounds. Further contacts of the same hit add nothing while
    // the first sound is still playing.
    for (const Engine::ContactPoint& contact : collision.contacts) {
        // Resting or sliding on a floor stays quiet; a steep landing sounds.
        if (contact.normal.y >= 0.9f && direction.y > -0.6f) continue;
        s->PlaySound(collisionSound, true);
    }
}

void AnimatorPlaySoundState::OnStateEnter(Engine::Animator& animatorOfState,
                                          const Engine::AnimatorStateInfo&, int) {
    lastFrame = 0;
    firstStep_ = true;
    if (sound3d) {
        soundSource = animatorOfState.GetComponent<SoundSource>();
        if (!soundSource)
            Engine::Debug::LogError("Sound Source not found for state " + name() +
                                    " on animator for" + animatorOfState.sceneObject()->name());
    }
    animator = &animatorOfState;
}

void AnimatorPlaySoundState::OnStateMove(Engine::Animator&,
                                         const Engine::AnimatorStateInfo& stateInfo, int) {
    if (sound3d && !soundSource) return;
    const float now = stateInfo.normalizedTime;
    for (const SoundSettings& settings : sounds) {
        // A time reached exactly at one step is not reached again at the
        // next; only the state's first step may start from the time itself
        // (a sound at 0).
        const bool before =
            firstStep_ ? lastFrame <= settings.playTime : lastFrame < settings.playTime;
        // With playTime 0.5, a step from 0.48 to 0.52 fires; the next step starts at 0.52, so the
        // moment is already behind it.
        if (!(before && now >= settings.playTime)) continue;
        if (sound3d) {
            if (settings.looped)
                soundSource->PlayLoopedSound(settings.soundId, true);
            else
                soundSource->PlaySound(settings.soundId, false);
        } else if (SoundManager* m = SoundManager::instance()) {
            PlayedSoundPtr played = m->PlaySound(settings.soundId, settings.looped, false);
            played->onComplete.Add(Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(
                this, &AnimatorPlaySoundState::OnPlayedSoundComplete));
            // Kept so that CleanUp can stop the sound; OnPlayedSoundComplete drops the handle when
            // the sound ends by itself.
            playedSounds.push_back(std::move(played));
        }
    }
    lastFrame = now;
    firstStep_ = false;
}

void AnimatorPlaySoundState::OnPlayedSoundComplete(std::shared_ptr<PlayedSound> playedSound) {
    std::erase(playedSounds, playedSound);
}

void AnimatorPlaySoundState::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    CleanUp();
}

void AnimatorPlaySoundState::OnSoundAnimatorEvent(Engine::Animator* other) {
    if (other && other == animator.get()) CleanUp();
}

void AnimatorPlaySoundState::CleanUp() {
    if (sound3d) {
        if (SoundSource* s = soundSource.get())
            for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) s->StopSound(it->soundId);
        return;
    }
    // Stop raises onComplete, whose handler erases from playedSounds, so looping over the member
    // itself would break the iteration.
    auto copy = playedSounds;
    for (const auto& played : copy) played->Stop();
    playedSounds.clear();
}

void AnimatorPlaySoundState::OnDestroy() {
    // The handlers of sounds still playing point at this state.
    for (const auto& played : playedSounds)
        played->onComplete.Remove(Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(
            this, &AnimatorPlaySoundState::OnPlayedSoundComplete));
    playedSounds.clear();
}

}  // namespace Tavrix::SFX
