#pragma once
// Audio sources: components that play one clip at a time into a mixer
// group. The software mixer (AudioRenderer) pulls their samples; a source
// only keeps its settings and where it stands in its clip.
//
// Play starts the clip from the current time (0 after Stop or the end of
// the clip), restarts it from 0 when it is playing and resumes it when it
// is paused; Pause
// keeps the position and UnPause goes on from it; Stop rewinds. isPlaying
// is true from Play until the clip's last sample has been mixed (never,
// for a looped clip), and false while paused. A source plays only while it
// is enabled on an active object; disabling it stops it.
//
// Positional sound: with a spatialBlend above 0 the source's level falls
// with its distance from the listener (AudioListener): linearly,
// logarithmically (minDistance / distance), or along a custom roll-off
// curve whose time axis is the distance divided by maxDistance.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/math/animation_curve.h"

namespace Engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
enum class AudioSourceCurveType { CustomRolloff = 0 };

class AudioSource : public Behaviour {
  public:
    AudioSource();
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);
    ~AudioSource() override;

    // Changing the clip stops the source and rewinds it.
    const AudioClipPtr& clip() const noexcept { return clip_; }
    void setClip(AudioClipPtr clip);

    // 0 to 1.
    float volume() const noexcept { return volume_; }
    void setVolume(float volume);
    // Playback speed (and pitch): 0 to 3; 1 plays the clip as it is.
    float pitch() const noexcept { return pitch_; }
    void setPitch(float pitch);
    bool loop() const noexcept { return loop_; }
    void setLoop(bool loop) noexcept { loop_ = loop; }
    bool mute() const noexcept { return mute_; }
    void setMute(bool mute) noexcept { mute_ = mute; }
    // Play as soon as the source is enabled (default true).
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void setPlayOnAwake(bool play) noexcept { playOnAwake_ = play; }

    // Null: straight to the output.
    const AudioMixerGroupPtr& outputAudioMixerGroup() const noexcept { return group_; }
    void setOutputAudioMixerGroup(AudioMixerGroupPtr group) { group_ = std::move(group); }

    // 0 plain (2D), 1 fully positional (3D).
    float spatialBlend() const noexcept { return spatialBlend_; }
    void setSpatialBlend(float blend);
    float minDistance() const noexcept { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const noexcept { return maxDistance_; }
    void setMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const noexcept { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode) noexcept { rolloffMode_ = mode; }
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve);
    const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const noexcept { return playing_ && !paused_; }
    bool isPaused() const noexcept { return playing_ && paused_; }

    // The playing position in seconds and in sample frames of the clip.
    // Setting it outside the clip is refused (the position stays).
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int frame);

    // Sees, and may change, this source's own sound in the output's format
    // (after its volume, group and distance, before it joins the mix): a tap
    // such as a recorder's audio input. Runs on the thread that renders the
    // mix. A clone has none.
    using Filter = std::function<void(std::span<float> samples, int channels)>;
    void setFilter(Filter filter) { filter_ = std::move(filter); }
    const Filter& filter() const noexcept { return filter_; }

    // The gain the mixer applies for the distance to a listener at that
    // position, spatialBlend included (1 for a plain source).
    float DistanceGain(const Vector3& listenerPosition) const;

    // Every source enabled on an active object, in the order they became so.
    static const std::vector<AudioSource*>& active();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioRenderer;

    // Where playback stands. Copies start afresh: a clone plays nothing.
    struct Voice {
        Voice() = default;
        Voice(const Voice&) {}
        Voice& operator=(const Voice&) { return *this; }
        double position = 0;  // clip frame of the next output sample
        // A streamed clip's samples around the position: frames
        // [blockStart, blockStart + blockFrames) of the clip.
        std::vector<float> block;
        std::int64_t blockStart = 0, blockFrames = 0;
        std::vector<float> first;  // a streamed clip's first frame, once read
    };

    void Seek(double frame);
    void Finish();

    AudioClipPtr clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false, playOnAwake_ = true;
    AudioMixerGroupPtr group_;
    float spatialBlend_ = 0, minDistance_ = 1, maxDistance_ = 500;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    AnimationCurve rolloffCurve_;

    bool playing_ = false, paused_ = false;
    Voice voice_;
    Filter filter_;
};

// The ears of the scene: positional sources are heard from the first
// listener enabled on an active object.
class AudioListener : public Behaviour {
  public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}
    AudioListener& operator=(const AudioListener&) { return *this; }
    ~AudioListener() override;

    // Null when there is none; positional sources are then heard at full level.
    static AudioListener* main();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
