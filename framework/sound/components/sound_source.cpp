/*
 * Plays sounds by id from the object's position, each on an audio source borrowed from a pool. The
 * public play methods all lead to Play, which looks up the entry, lets PreapeareSound set up a
 * source and a PlayedSound, and starts it. From then on the sound stays in playedSounds until it
 * completes, is stopped or is refused, and Release hands its source back to the pool. Init runs on
 * first use and also subscribes to the manager's pause.
 */
#include "framework/sound/components/sound_source.h"

#include <algorithm>

#include "engine/core/type_registry.h"
#include "framework/sound/sound_manager.h"

namespace Tavrix::SFX {

SoundSource::SoundSource() = default;

// Copies the scene settings alone: the copy starts with no playing sounds, and with inited false
// it builds a pool for its own object on first use.
SoundSource::SoundSource(const SoundSource& other)
    : Behaviour(other),
      startAudioSources(other.startAudioSources),
      fullVolumeDistance(other.fullVolumeDistance),
      noVolumeDistance(other.noVolumeDistance),
      volumeCurve(other.volumeCurve) {}

SoundSource::~SoundSource() = default;

ComponentPool<Engine::AudioSource>& SoundSource::audioSourcePool() {
    if (!inited) Init();
    return _audioSourcePool;
}

void SoundSource::Init() {
    // A second pass would set up the pool again and subscribe twice to the pause.
    if (inited) return;
    _audioSourcePool.Init(sceneObject(), startAudioSources);
    if (SoundManager* m = SoundManager::instance())
        m->onPaused.Add(Engine::Delegate<void(bool)>(this, &SoundSource::OnPaused));
    inited = true;
}

PlayedSoundPtr SoundSource::PreapeareSound() {
    if (!inited) Init();
    Engine::AudioSource* source = _audioSourcePool.Pop();
    if (source) {
        SoundManager* m = SoundManager::instance();
        // The settings are written on every Pop, so a change to the distances or the curve takes
        // effect from the next sound on.
        source->setOutputAudioMixerGroup(m ? m->soundGroup : nullptr);
        source->setSpatialBlend(1);
        source->setMinDistance(fullVolumeDistance);
        source->setMaxDistance(noVolumeDistance);
        source->setRolloffMode(Engine::AudioRolloffMode::Custom);
        source->SetCustomCurve(Engine::AudioSourceCurveType::CustomRolloff, volumeCurve);
        source->setPlayOnAwake(false);
    }
    auto played = std::make_shared<PlayedSound>(source);
    played->isPausable = true;
    playedSounds.push_back(played);
    // Must be in place before the sound starts, since completion is what brings the audio source
    // back to the pool.
    played->onComplete.Add(
        Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(this, &SoundSource::OnSoundCompleted));
    return played;
}

void SoundSource::Play(const std::string& id, float startDelayMin, float startDelayMax, bool looped,
                       float loopDelayMin, float loopDelayMax, bool skipIfIsPlayed) {
    if (skipIfIsPlayed && IsPlayed(id)) return;
    SoundManager* m = SoundManager::instance();
    // These checks come before PreapeareSound, so an unknown id or an empty entry takes no source
    // from the pool.
    if (!m || !m->soundList) return;
    SoundListEntryPtr entry = m->soundList->GetSounds(id);
    if (!entry || entry->sounds.empty()) return;
    PlayedSoundPtr played = PreapeareSound();
    // The entry is known to hold clips here, so a false result means the limitation rules refused
    // the sound; its source goes straight back.
    if (!played->PlaySound(entry, startDelayMin, startDelayMax, looped, loopDelayMin, loopDelayMax,
                           0))
        Release(played);
}

void SoundSource::PlaySound(const std::string& id, bool skipIfIsPlayed) {
    Play(id, 0, 0, false, 0, 0, skipIfIsPlayed);
}
void SoundSource::PlaySound(const std::string& id, float startDelay, bool skipIfIsPlayed) {
    // A fixed delay is passed as a range whose two ends are equal.
    Play(id, startDelay, startDelay, false, 0, 0, skipIfIsPlayed);
}
void SoundSource::PlaySound(const std::string& id, float startDelayMin, float startDelayMax,
                            bool skipIfIsPlayed) {
    Play(id, startDelayMin, startDelayMax, false, 0, 0, skipIfIsPlayed);
}
void SoundSource::PlayLoopedSound(const std::string& id, bool skipIfIsPlayed) {
    Play(id, 0, 0, true, 0, 0, skipIfIsPlayed);
}
void SoundSource::PlayLoopedSound(const std::string& id, float startDelayMin, float startDelayMax,
                                  float loopDelayMin, float loopDelayMax, bool skipIfIsPlayed) {
    Play(id, startDelayMin, startDelayMax, true, loopDelayMin, loopDelayMax, skipIfIsPlayed);
}

void SoundSource::StopSound(const std::string& id) {
    for (const auto& played : playedSounds) {
        if (played->sound() && played->sound()->id == id) {
            PlayedSoundPtr keep = played;  // its completion leaves the list
            keep->Stop();
            // Leaves at once, because Stop has led to Release, which erased an element of the list
            // being iterated.
            return;
        }
    }
}

bool SoundSource::IsPlayed(const std::string& id) const {
    // Sounds that are paused or still waiting for their start delay count as played too, as they
    // are in the list.
    return std::any_of(playedSounds.begin(), playedSounds.end(),
                       [&](const PlayedSoundPtr& p) { return p->sound() && p->sound()->id == id; });
}

void SoundSource::OnSoundCompleted(std::shared_ptr<PlayedSound> playedSound) {
    if (playedSound) Release(playedSound);
}

void SoundSource::Release(const PlayedSoundPtr& playedSound) {
    // The argument may refer to an element of playedSounds, which the erase below destroys.
    PlayedSoundPtr keep = playedSound;
    keep->onComplete.Remove(
        Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(this, &SoundSource::OnSoundCompleted));
    // Clean stops the source through the sound, so it has to run while the source is still
    // attached. Detaching before the Push then keeps a later Clean, such as the one at the end of
    // Stop, from silencing a source that another sound has taken.
    keep->Clean();
    Engine::AudioSource* source = keep->audioSource();
    keep->setAudioSource(nullptr);
    if (source) _audioSourcePool.Push(source);
    std::erase(playedSounds, keep);
}

void SoundSource::OnPaused(bool paused) {
    for (const auto& played : playedSounds) {
        // Only the volume is handled here; PlayedSound pauses itself through its own subscription.
        played->menuMuted = paused;
        played->UpdateAudioVolume();
    }
}

void SoundSource::OnDestroy() {
    // Both kinds of subscription made here are bound to this component, so they are removed before
    // it goes: those on each sound and the one on the manager.
    auto sounds = playedSounds;
    for (const auto& played : sounds) {
        played->onComplete.Remove(Engine::Delegate<void(std::shared_ptr<PlayedSound>)>(
            this, &SoundSource::OnSoundCompleted));
        played->Clean();
    }
    if (SoundManager* m = SoundManager::tryInstance().get())
        m->onPaused.Remove(Engine::Delegate<void(bool)>(this, &SoundSource::OnPaused));
}

}  // namespace Tavrix::SFX
