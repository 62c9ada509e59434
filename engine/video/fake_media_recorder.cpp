/*
 * Stands in for a recorder by logging each accepted call as text and keeping the last frame and
 * all the sound in memory. A non-null finish_ marks that finishing began: later commits are still
 * logged, but change neither the counts nor the stored data.
 */
#include "engine/video/fake_media_recorder.h"

#include "engine/core/errors.h"

namespace Engine {

FakeMediaRecorder::FakeMediaRecorder(int width, int height, int sampleRate, int channelCount)
    : width_(width), height_(height), sampleRate_(sampleRate), channels_(channelCount) {}

void FakeMediaRecorder::CommitFrame(std::span<const std::uint8_t> pixelBuffer,
                                    std::int64_t timestamp) {
    // Checked before logging, so a frame of the wrong size leaves no trace in the calls. The cast
    // makes the product a size_t, which keeps large sizes from overflowing int.
    if (pixelBuffer.size() != static_cast<std::size_t>(width_) * height_ * 4)
        throw ArgumentException("The frame is not " + std::to_string(width_) + " x " +
                                    std::to_string(height_) + " RGBA pixels.",
                                "pixelBuffer");
    calls_.push_back("CommitFrame " + std::to_string(width_) + "x" + std::to_string(height_) +
                     " @" + std::to_string(timestamp));
    if (finish_) return;
    lastFrame_.assign(pixelBuffer.begin(), pixelBuffer.end());
    ++frames_;
}

void FakeMediaRecorder::CommitSamples(std::span<const float> sampleBuffer,
                                      std::int64_t timestamp) {
    // 3200 samples in two channels are 1600 frames; with no channels the count is 0 instead of a
    // division by zero.
    const std::size_t frames = channels_ > 0 ? sampleBuffer.size() / channels_ : 0;
    calls_.push_back("CommitSamples " + std::to_string(frames) + " @" + std::to_string(timestamp));
    if (finish_) return;
    samples_.insert(samples_.end(), sampleBuffer.begin(), sampleBuffer.end());
    sampleFrames_ += static_cast<std::int64_t>(frames);
}

std::shared_ptr<RecordingFinish> FakeMediaRecorder::FinishWriting() {
    calls_.push_back("FinishWriting");
    if (!finish_) finish_ = RecordingFinish::Start(1e9);
    return finish_;
}

// Does nothing until FinishWriting has created the finish.
void FakeMediaRecorder::CompleteFinish(const std::string& path) {
    if (finish_) finish_->Complete({}, path);
}

void FakeMediaRecorder::FailFinish(const std::string& error) {
    if (finish_) finish_->Fail(error);
}

}  // namespace Engine
