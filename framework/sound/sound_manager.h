/*
 * Declares a scene singleton whose settings are read by Init, which builds the working state from
 * them. Calls that take an enumeration value turn it into an id text and end in the string calls,
 * and the normalized volume setters end in the decibel ones, so both forms share one path. The
 * channels work on sources from the pool that sits beside them.
 */
#pragma once
// The framework's sound service: plays sounds and music by id from the
// active sound list, keeps the three volumes of the mixer in decibels (with
// a logarithmic 0-to-1 view), pools the audio sources and limits how often
// a sound may sound. Late in every frame it steps its playing sounds, then
// its two clocks.

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/delegate.h"
#include "framework/services/pools/component_pool.h"
#include "framework/services/registry/scene_singleton.h"
#include "framework/sound/played_sound.h"
#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_channels.h"
#include "framework/sound/sound_list.h"

namespace Tavrix::SFX {

class SoundManager : public SceneSingleton<SoundManager> {
  public:
    enum class SoundLimitationPolicy : std::int32_t { NONE = 0, SKIP_PLAYING = 1, PLAY_MUTED = 2 };
    using SoundLimitationCondition = SFX::SoundLimitationCondition;

    // Init takes two of these for music, which leaves eight of the ten for effects.
    static constexpr int kPooledSources = 10;

    SoundManager();
    SoundManager(const SoundManager& other);
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager() override;

    // --- scene settings ---
    float volumeMinLevel = -70;
    // Both levels are decibels and mark the ends of the 0-to-1 view; the decibel setters do not
    // clamp to them.
    float volumeMaxLevel = 2;
    std::shared_ptr<Engine::AudioMixer> masterMixer;
    Engine::AudioMixerGroupPtr soundGroup;
    Engine::AudioMixerGroupPtr musicGroup;
    SoundListPtr soundList;
    SoundVolumeMixerPtr soundMixer;
    SoundLimitationPolicy limitationPolicy = SoundLimitationPolicy::NONE;
    // Read by Init: when true, patches go to a clone, and the list that was set stays as it is.
    bool workOnSoundListCopy = false;
    Engine::Transform* attachedTo = nullptr;

    // --- events ---
    Engine::CallbackList<> onLateUpdate;
    // Listeners get decibels, also when the change came through a normalized setter.
    Engine::CallbackList<float> onMusicVolumeChanged, onSoundVolumeChanged, onMasterVolumeChanged;
    Engine::CallbackList<bool> onPaused;

    bool isPaused = false;
    MusicChannel musicChannel;
    SoundChannel soundChannel;
    // Members are destroyed in reverse order, so the pool goes before soundChannel, which holds a
    // raw pointer to it. The destructor therefore has to let the playing sounds go first.
    AudioSourcePool audioSourcePool;

    void Init() override;

    PlayedSoundPtr PlaySound(const std::string& soundId, bool loop = false, bool isPausable = false,
                             float startDelayMin = 0, float startDelayMax = 0,
                             float loopDelayMin = 0, float loopDelayMax = 0, float fadeInTime = 0);
    // Open to enumerations only, so a text still reaches the overload above.
    template <class T>
    requires std::is_enum_v<T> PlayedSoundPtr
    PlaySound(T soundId, bool loop = false, bool isPausable = false, float startDelayMin = 0,
              float startDelayMax = 0, float loopDelayMin = 0, float loopDelayMax = 0,
              float fadeInTime = 0) {
        return PlaySound(SFXUtils::EnumToString(soundId), loop, isPausable, startDelayMin,
                         startDelayMax, loopDelayMin, loopDelayMax, fadeInTime);
    }

    static constexpr float kMusicFadeIn = 3, kMusicFadeOut = 1;
    // The text form is spelt PLayMusic; PlayMusic takes enumeration values and forwards here.
    void PLayMusic(const std::string& musicId, bool skipIfSame = true);
    template <class T>
    requires std::is_enum_v<T>
    void PlayMusic(T musicId, bool skipIfSame = true) {
        PLayMusic(SFXUtils::EnumToString(musicId), skipIfSame);
    }
    void StopMusic(float fade);
    void Pause(bool value);

    float masterVolume() const noexcept { return _masterVolume; }
    void setMasterVolume(float decibels);
    float soundVolume() const noexcept { return _soundVolume; }
    void setSoundVolume(float decibels);
    float musicVolume() const noexcept { return _musicVolume; }
    void setMusicVolume(float decibels);

    float logBase() const;
    // The normalized setters take 0 to 1; a value outside is clamped first.
    float masterVolumeNormalized() const { return Normalized(_masterVolume); }
    void setMasterVolumeNormalized(float n) { setMasterVolume(Level(n)); }
    float soundVolumeNormalized() const { return Normalized(_soundVolume); }
    void setSoundVolumeNormalized(float n) { setSoundVolume(Level(n)); }
    float musicVolumeNormalized() const { return Normalized(_musicVolume); }
    void setMusicVolumeNormalized(float n) { setMusicVolume(Level(n)); }

    const TimeData& time() const noexcept { return time_; }
    // Replaces both clocks at once; the next LateUpdate adds to the new values.
    void setTime(const TimeData& value) noexcept { time_ = value; }

  protected:
    void LateUpdate() override;

  private:
    float Normalized(float level) const;
    float Level(float normalized) const;
    void WriteVolume(const char* parameter, float decibels, float& field,
                     const Engine::CallbackList<float>& changed);

    TimeData time_;
    // In decibels, so 0 is not silence: with the default range it reads as about 0.88 normalized.
    // Without a mixer these stay at 0 until a setter runs.
    float _musicVolume = 0, _soundVolume = 0, _masterVolume = 0;
};

}  // namespace Tavrix::SFX
