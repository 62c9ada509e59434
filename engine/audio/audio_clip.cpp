/*
 * Makes sound clips and copies their samples in and out. A held clip keeps samples_ times
 * channels_ floats in data_, set up by Create or FromSamples; a streamed one leaves data_ empty
 * and calls its reader from ReadFrames. streamPosition_ remembers where the last read ended, so
 * ReadFrames calls the position handler just when a read starts elsewhere.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>

#include "engine/core/errors.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency, bool stream,
                                             PCMReaderCallback pcmreadercallback,
                                             PCMSetPositionCallback pcmsetpositioncallback) {
    if (lengthSamples <= 0)
        throw ArgumentOutOfRangeException("lengthSamples", "The clip's length must be positive.");
    if (channels <= 0)
        throw ArgumentOutOfRangeException("channels", "The clip's channel count must be positive.");
    if (frequency <= 0)
        throw ArgumentOutOfRangeException("frequency", "The clip's frequency must be positive.");
    if (stream && !pcmreadercallback) throw ArgumentNullException("pcmreadercallback");

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = lengthSamples;
    clip->streamed_ = stream;
    if (stream) {
        clip->reader_ = std::move(pcmreadercallback);
        clip->setPosition_ = std::move(pcmsetpositioncallback);
        return clip;
    }
    clip->data_.assign(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
    if (pcmreadercallback) {
        if (pcmsetpositioncallback) pcmsetpositioncallback(0);
        // In pieces, as a streamed clip would be read, so a reader sees the
        // same buffer sizes either way.
        constexpr std::size_t kChunkFrames = 4096;
        const std::size_t chunk = kChunkFrames * channels;
        // A stereo clip of 10000 frames is read as 4096, 4096 and 1808 frames, so the last span
        // can be shorter.
        for (std::size_t at = 0; at < clip->data_.size(); at += chunk) {
            std::size_t n = std::min(chunk, clip->data_.size() - at);
            pcmreadercallback(std::span<float>(clip->data_.data() + at, n));
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency) {
    if (channels <= 0)
        throw ArgumentOutOfRangeException("channels", "The clip's channel count must be positive.");
    // Five stereo samples make 2 frames, and the fifth is dropped. Fewer samples than one frame
    // make 0 frames, which Create rejects with an exception.
    const int frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    auto clip = Create(std::move(name), frames, channels, frequency, false);
    // Trimmed to whole frames because SetData and GetData wrap at data_.size(), which must be a
    // frame boundary.
    samples.resize(static_cast<std::size_t>(frames) * channels);
    clip->data_ = std::move(samples);
    return clip;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (streamed_ || data_.empty() || offsetSamples < 0 || offsetSamples >= samples_) return false;
    std::size_t at = static_cast<std::size_t>(offsetSamples) * channels_;
    // With 4 mono frames and an offset of 3, three values land at 3, 0 and 1. Data longer than the
    // clip overwrites what this call wrote first.
    for (float v : data) {
        data_[at] = v;
        if (++at == data_.size()) at = 0;
    }
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (streamed_ || data_.empty() || offsetSamples < 0 || offsetSamples >= samples_) return false;
    std::size_t at = static_cast<std::size_t>(offsetSamples) * channels_;
    for (float& v : data) {
        v = data_[at];
        if (++at == data_.size()) at = 0;
    }
    return true;
}

void AudioClip::ReadFrames(std::int64_t frame, std::span<float> out) {
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels_);
    // Frames left before the end, at most what out holds: frame 90 of 100 with room for 16 gives
    // 10, and the remaining 6 become silence. Past the end it is 0 and the reader is not called.
    const std::int64_t available =
        std::clamp<std::int64_t>(samples_ - frame, 0, static_cast<std::int64_t>(frames));
    const std::size_t n = static_cast<std::size_t>(available) * channels_;
    if (available > 0) {
        if (!streamed_) {
            std::memcpy(out.data(), data_.data() + frame * channels_, n * sizeof(float));
        } else {
            // streamPosition_ starts at 0, so a first read from the beginning calls no handler.
            if (frame != streamPosition_) {
                if (setPosition_) setPosition_(static_cast<int>(frame));
                streamPosition_ = frame;
            }
            reader_(out.first(n));
            streamPosition_ += available;
        }
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
}

}  // namespace Engine
