#pragma once
// Positional sounds from the component's own object, on a pool of audio
// sources of its own. Its sounds follow the sound manager's pause: they go
// silent (and, being pausable, pause) while it is paused.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/math/animation_curve.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sound_channels.h"

namespace Tavrix::SFX {

class SoundSource : public Engine::Behaviour {
  public:
    SoundSource();
    SoundSource(const SoundSource& other);
    SoundSource& operator=(const SoundSource&) = delete;
    ~SoundSource() override;

    // --- scene settings ---
    int startAudioSources = 1;
    float fullVolumeDistance = 5;
    float noVolumeDistance = 25;
    // Volume over distance / noVolumeDistance: full at 0, silent at 1.
    Engine::AnimationCurve volumeCurve = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);

    std::vector<PlayedSoundPtr> playedSounds;
    bool inited = false;

    ComponentPool<Engine::AudioSource>& audioSourcePool();

    void PlaySound(const std::string& id, bool skipIfIsPlayed);
    void PlaySound(const std::string& id, float startDelay, bool skipIfIsPlayed);
    void PlaySound(const std::string& id, float startDelayMin, float startDelayMax,
                   bool skipIfIsPlayed);
    void PlayLoopedSound(const std::string& id, bool skipIfIsPlayed);
    void PlayLoopedSound(const std::string& id, float startDelayMin, float startDelayMax,
                         float loopDelayMin, float loopDelayMax, bool skipIfIsPlayed);
    // Stops the first sound of the id; its completion cleans it up.
    void StopSound(const std::string& id);
    bool IsPlayed(const std::string& id) const;

    void Init();
    PlayedSoundPtr PreapeareSound();
    void OnPaused(bool paused);
    void OnSoundCompleted(std::shared_ptr<PlayedSound> playedSound);

  protected:
    void OnDestroy() override;

  private:
    void Play(const std::string& id, float startDelayMin, float startDelayMax, bool looped,
              float loopDelayMin, float loopDelayMax, bool skipIfIsPlayed);
    void Release(const PlayedSoundPtr& playedSound);

    AudioSourcePool _audioSourcePool;
};

}  // namespace Tavrix::SFX
