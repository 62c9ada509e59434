#pragma once
// Audio clips: sound as 32-bit float samples, interleaved by channel. A
// clip either holds its samples, or is streamed: it asks a reader for the
// next samples as they are played, and tells a position handler where the
// next read starts whenever a player jumps (a loop back to the start, a
// new play, a seek).
//
// Lengths count sample frames: one sample of every channel.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
  public:
    // Fills the whole buffer with the next samples (interleaved).
    using PCMReaderCallback = std::function<void(std::span<float> data)>;
    // The next read starts at this sample frame.
    using PCMSetPositionCallback = std::function<void(int position)>;

    // A clip of silence to be filled with SetData; or, with a reader, a
    // clip whose samples come from the reader: all read at once now, or,
    // when stream is true, as they are played. lengthSamples, channels and
    // frequency must be positive (ArgumentOutOfRangeException naming the
    // argument); a streamed clip needs a reader (ArgumentNullException
    // "pcmreadercallback").
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency, bool stream,
                                             PCMReaderCallback pcmreadercallback = {},
                                             PCMSetPositionCallback pcmsetpositioncallback = {});
    // A clip holding these samples (interleaved; a trailing partial frame is dropped).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency);

    const std::string& name() const noexcept { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const noexcept { return channels_; }
    int frequency() const noexcept { return frequency_; }
    // Sample frames.
    int samples() const noexcept { return samples_; }
    // Seconds.
    float length() const noexcept { return static_cast<float>(samples_) / frequency_; }
    bool streamed() const noexcept { return streamed_; }

    // Copy samples in or out of a clip that holds them, from the frame
    // offsetSamples on; data beyond the clip's end wraps to its start, as
    // a looped clip would play it. False for a streamed clip, for an empty
    // clip or an offset outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;

    // Fills out (whole frames) with the clip's samples from frame `frame`
    // on, silence past the end. A streamed clip tells its position handler
    // when the frame is not where its last read ended.
    void ReadFrames(std::int64_t frame, std::span<float> out);

    // The held samples (empty for a streamed clip).
    const std::vector<float>& data() const noexcept { return data_; }

  private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 1, frequency_ = 44100, samples_ = 0;
    bool streamed_ = false;
    std::vector<float> data_;
    PCMReaderCallback reader_;
    PCMSetPositionCallback setPosition_;
    std::int64_t streamPosition_ = 0;  // the frame the next reader call delivers
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Engine
