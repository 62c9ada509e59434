#pragma once
// The sound manager's two channels: sound effects on pooled sources, and
// music alternating between two sources of its own, so that the outgoing
// track fades out while the next one fades in.

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/lifetime.h"
#include "framework/services/pools/component_pool.h"
#include "framework/sound/played_sound.h"

namespace Tavrix::SFX {

// Pooled sources never start by themselves: a source handed out again
// still holds its last clip, and enabling it must not replay that.
class AudioSourcePool : public ComponentPool<Engine::AudioSource> {
  protected:
    Engine::AudioSource* CreateElement() override;
};

// Its sounds' completion handlers are bound to the channel, so a sound
// stopped by its holder after the channel is gone reaches nothing.
class SoundChannel : public Engine::Lifetime {
  public:
    ComponentPool<Engine::AudioSource>* audioSourcePool = nullptr;
    Engine::AudioMixerGroupPtr soundGroup;

    void Init(ComponentPool<Engine::AudioSource>* pool, Engine::AudioMixerGroupPtr group);
    // Always a played sound; a refused one does not play, holds no source
    // and never completes.
    PlayedSoundPtr PlaySound(const SoundListEntryPtr& entry, bool loop, bool isPausable,
                             float startDelayMin, float startDelayMax, float loopDelayMin,
                             float loopDelayMax, float fadeInTime);
    void OnSoundComplete(std::shared_ptr<PlayedSound> playedSound);
};

class MusicChannel {
  public:
    PlayedSoundPtr currentMusic, oldMusic;
    Engine::Ref<Engine::AudioSource> source1, source2;

    void Init(Engine::AudioSource* first, Engine::AudioSource* second,
              const Engine::AudioMixerGroupPtr& group);
    void PlayMusic(const SoundListEntryPtr& entry, bool skipIfSame, float fadeInTime,
                   float fadeOutTime);
    void StopMusic(float fade);
};

}  // namespace Tavrix::SFX
