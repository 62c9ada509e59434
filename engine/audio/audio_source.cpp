/*
 * Keeps the playback state of sound sources and two process-wide lists, of enabled sources and
 * enabled listeners, that the mixer reads. Enabling a component appends it to its list, and
 * disabling or destroying it takes it out, so the bare pointers own nothing. Play, Pause and Stop
 * only change flags and the voice's position. Sound is produced when AudioRenderer walks the
 * active list, advances each position and calls Finish at the end of an unlooped clip.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

std::vector<AudioSource*>& ActiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

std::vector<AudioListener*>& ActiveListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

// An item that is not listed is ignored, so a destructor may run after OnDisable has already
// removed it. Erasing keeps the others in order, which decides the main listener.
template <class T>
void Forget(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// NaN is caught first because std::clamp would hand it back unchanged.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

AudioSource::AudioSource() = default;

// A clone takes the settings; it plays nothing until told to.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      group_(other.group_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      rolloffMode_(other.rolloffMode_),
      rolloffCurve_(other.rolloffCurve_) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this == &other) return *this;
    Behaviour::operator=(other);
    // setClip stops and rewinds, so assigning from a source with the same clip leaves playback
    // where it is.
    if (clip_ != other.clip_) setClip(other.clip_);
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    mute_ = other.mute_;
    playOnAwake_ = other.playOnAwake_;
    group_ = other.group_;
    spatialBlend_ = other.spatialBlend_;
    minDistance_ = other.minDistance_;
    maxDistance_ = other.maxDistance_;
    rolloffMode_ = other.rolloffMode_;
    rolloffCurve_ = other.rolloffCurve_;
    return *this;
}

AudioSource::~AudioSource() {
    Forget(ActiveSources(), this);
}

const std::vector<AudioSource*>& AudioSource::active() {
    return ActiveSources();
}

void AudioSource::OnEnable() {
    ActiveSources().push_back(this);
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Forget(ActiveSources(), this);
}

void AudioSource::setClip(AudioClipPtr clip) {
    Stop();
    // The kept first frame belongs to the old clip; a looped streamed clip could otherwise blend
    // its last frame into the wrong sound.
    voice_.first.clear();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamp01(volume);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = Clamp01(blend);
}

void AudioSource::setMinDistance(float distance) {
    if (!std::isnan(distance)) minDistance_ = std::max(0.0f, distance);
}

void AudioSource::setMaxDistance(float distance) {
    if (!std::isnan(distance)) maxDistance_ = std::max(0.0f, distance);
}

void AudioSource::SetCustomCurve(AudioSourceCurveType, AnimationCurve curve) {
    rolloffCurve_ = std::move(curve);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType) const {
    return rolloffCurve_;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("An audio source that is disabled or on an inactive object cannot play.",
                          this);
        return;
    }
    if (!clip_) return;
    // Must come before the restart below: a paused source still has playing_ set and would jump to
    // frame 0 instead of resuming.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A stopped source is not rewound here, so a time set before Play takes effect.
    if (playing_) Seek(0);
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    Seek(0);
}

void AudioSource::Finish() {
    Stop();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Seek(double frame) {
    voice_.position = frame;
    voice_.blockFrames = 0;  // a streamed clip reads again from there
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(voice_.position / clip_->frequency()) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (!clip_ || std::isnan(seconds) || seconds < 0) return;
    double frame = static_cast<double>(seconds) * clip_->frequency();
    // At 48000 Hz, 1.5 seconds is frame 72000, which a clip of 72000 frames refuses because its
    // last frame is 71999.
    if (frame >= clip_->samples()) return;
    Seek(frame);
}

int AudioSource::timeSamples() const {
    // The position can lie between two frames, as pitch and rate conversion move it by fractions;
    // the fraction is dropped.
    return static_cast<int>(voice_.position);
}

void AudioSource::setTimeSamples(int frame) {
    if (!clip_ || frame < 0 || frame >= clip_->samples()) return;
    Seek(frame);
}

float AudioSource::DistanceGain(const Vector3& listenerPosition) const {
    if (spatialBlend_ <= 0) return 1.0f;
    const float d = Vector3::Distance(transform()->position(), listenerPosition);
    float attenuation = 1.0f;
    switch (rolloffMode_) {
        case AudioRolloffMode::Linear:
            // Without a range to fade over, the level drops in one step, which also avoids
            // dividing by 0.
            if (maxDistance_ <= minDistance_)
                attenuation = d <= minDistance_ ? 1.0f : 0.0f;
            else
                attenuation = Clamp01((maxDistance_ - d) / (maxDistance_ - minDistance_));
            break;
        case AudioRolloffMode::Logarithmic: {
            // Falls as min / distance, and stays where it is past the maximum distance.
            const float far = std::min(d, std::max(maxDistance_, minDistance_));
            // With distances 1 and 500, a source 4 away gets 0.25, and one 1000 away stays at
            // 1/500. The first case also covers a minimum of 0 at distance 0.
            attenuation = far <= minDistance_ ? 1.0f : minDistance_ / far;
            break;
        }
        case AudioRolloffMode::Custom:
            attenuation = maxDistance_ > 0 ? Clamp01(rolloffCurve_.Evaluate(d / maxDistance_))
                                           : Clamp01(rolloffCurve_.Evaluate(0));
            break;
    }
    // Mixes the plain level of 1 with the attenuated one: a blend of 0.5 and an attenuation of 0.2
    // give 0.5 + 0.1 = 0.6.
    return 1.0f - spatialBlend_ + spatialBlend_ * attenuation;
}

AudioListener::~AudioListener() {
    Forget(ActiveListeners(), this);
}

AudioListener* AudioListener::main() {
    auto& l = ActiveListeners();
    // The listener enabled earliest wins; when it is disabled, the next in the list takes over.
    return l.empty() ? nullptr : l.front();
}

void AudioListener::OnEnable() {
    ActiveListeners().push_back(this);
}

void AudioListener::OnDisable() {
    Forget(ActiveListeners(), this);
}

}  // namespace Engine
