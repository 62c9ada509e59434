#pragma once
// One sound playing on one audio source: it picks the entry's clip, fades,
// loops with optional delays, follows the manager's pause and counts itself
// for the limitation rules.
//
// While it waits for a late update (from its start until Clean) the sound
// manager's late-update event holds it, so a caller may drop the returned
// handle of a sound it never needs to stop.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "framework/sound/sound_list.h"

namespace Tavrix {
class Sequence;
}

namespace Tavrix::SFX {

// The manager's two clocks: seconds since it started, and the same without
// the time spent paused.
struct TimeData {
    float runTime = 0;
    float pausableRunTime = 0;
};

class PlayedSound : public std::enable_shared_from_this<PlayedSound> {
  public:
    explicit PlayedSound(Engine::AudioSource* source = nullptr);
    ~PlayedSound();
    PlayedSound(const PlayedSound&) = delete;
    PlayedSound& operator=(const PlayedSound&) = delete;

    // Counted instances of each id playing, and each id's last start;
    // shared by every channel and sound source.
    static inline std::unordered_map<std::string, int> soundCounter;
    static inline std::unordered_map<std::string, TimeData> soundStartTimes;
    static int CountOf(const std::string& id);

    Engine::CallbackList<std::shared_ptr<PlayedSound>> onComplete;

    void Init(Engine::AudioSource* source);
    // False when the entry is null or the limitation refuses the play.
    bool PlaySound(const SoundListEntryPtr& entry, float startDelayMin, float startDelayMax,
                   bool loop, float loopDelayMin, float loopDelayMax, float fadeInTime);
    void FadeOut(float time);
    void Stop();
    void Clean();
    void UpdateAudioVolume();

    Engine::AudioSource* audioSource() const { return _source.get(); }
    void setAudioSource(Engine::AudioSource* source) { _source = source; }
    const SoundListEntryPtr& sound() const noexcept { return _sound; }
    bool isPlaying() const noexcept { return _isPlaying; }
    const Engine::AudioClipPtr& currentClip() const noexcept { return _currentClip; }

    float fadeTime = 0;
    float currentFadeInTime = 0;
    float fadeEndValue = 0, fadeStartValue = 0;
    bool looped = false;
    float startDelayMin = 0, startDelayMax = 0, loopDelayMin = 0, loopDelayMax = 0;
    std::shared_ptr<Sequence> delayedData;
    std::uint64_t delayedDataToken = 0;
    bool isPaused = false;
    bool fadeOut = false, fadeIn = false;
    bool isPausable = false;
    bool countMuted = false;
    bool menuMuted = false;
    float soundVolume = 0;

  private:
    void PlayClip(const Engine::AudioClipPtr& clip, float fadeInTime, float delayMin,
                  float delayMax);
    void PlayDelayed();
    bool CheckSoundLimitations();
    Engine::AudioClipPtr GetNextClip() const;
    void OnLateUpdate();
    void OnPaused(bool pause);
    float FadeVolume() const;
    void Complete();

    void SubscribeLateUpdate();
    void UnsubscribeLateUpdate();
    void SubscribePaused();
    void UnsubscribePaused();

    Engine::Ref<Engine::AudioSource> _source;
    SoundListEntryPtr _sound;
    bool _isPlaying = false;
    Engine::AudioClipPtr _currentClip;
};

using PlayedSoundPtr = std::shared_ptr<PlayedSound>;

}  // namespace Tavrix::SFX
