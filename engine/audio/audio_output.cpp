/*
 * Turns elapsed time into sound: once a frame a coroutine calls Pump, which renders the sample
 * frames due and writes them to the sink. setSink sets sink_ and renderer_ together, so checking
 * one is enough. The two small sinks count or store what they are given.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/system/time.h"

namespace Engine {

void NullAudioSink::Write(std::span<const float> interleaved) {
    frames_ += static_cast<std::int64_t>(interleaved.size()) / format_.channels;
}

void RecordingAudioSink::Write(std::span<const float> interleaved) {
    samples_.insert(samples_.end(), interleaved.begin(), interleaved.end());
}

float RecordingAudioSink::Peak(std::int64_t first, std::int64_t count, int channel) const {
    float peak = 0;
    // The range is cut to what was recorded; an empty one gives 0.
    const std::int64_t end = std::min(first + count, frames());
    for (std::int64_t f = std::max<std::int64_t>(first, 0); f < end; ++f)
        peak = std::max(peak, std::fabs(At(f, channel)));
    return peak;
}

void AudioOutput::setSink(std::shared_ptr<AudioSink> sink) {
    sink_ = std::move(sink);
    renderer_ = sink_ ? std::make_unique<AudioRenderer>(sink_->format()) : nullptr;
    // The fraction was counted at the old sink's sample rate, so it is not carried into the new
    // one.
    carry_ = 0;
}

void AudioOutput::Pump(double seconds) {
    if (!sink_ || !(seconds > 0)) return;
    const AudioFormat format = renderer_->format();
    // Each 1/64 second at 44100 Hz is 689.0625 frames: 689 are rendered and 0.0625 is carried, so
    // every sixteenth pump gives 690.
    const double exact = seconds * format.sampleRate + carry_;
    const auto frames = static_cast<std::int64_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(frames);
    // In pieces, so a long frame (a stall) needs no huge buffer.
    constexpr std::int64_t kMaxFrames = 4096;
    buffer_.resize(static_cast<std::size_t>(kMaxFrames * format.channels));
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t n = std::min(kMaxFrames, frames - done);
        std::span<float> piece(buffer_.data(), static_cast<std::size_t>(n * format.channels));
        renderer_->Render(piece);
        sink_->Write(piece);
        done += n;
    }
}

void AudioOutput::OnEnable() {
    StartCoroutine(RenderEveryFrame(this));
}

Routine AudioOutput::RenderEveryFrame(AudioOutput* self) {
    for (;;) {
        co_await WaitForEndOfFrame();
        self->Pump(Time::unscaledDeltaTime());
    }
}

}  // namespace Engine
