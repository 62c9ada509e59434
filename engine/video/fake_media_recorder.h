#pragma once
// A recorder that writes nothing and remembers every call in order, for
// tests of the code that records. Its finish completes when the test says.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/media_recorder.h"

namespace Engine {

class FakeMediaRecorder final : public IMediaRecorder {
  public:
    FakeMediaRecorder(int width, int height, int sampleRate, int channelCount);

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    int sampleRate() const override { return sampleRate_; }
    int channelCount() const override { return channels_; }

    void CommitFrame(std::span<const std::uint8_t> pixelBuffer, std::int64_t timestamp) override;
    void CommitSamples(std::span<const float> sampleBuffer, std::int64_t timestamp) override;
    std::shared_ptr<RecordingFinish> FinishWriting() override;

    // Ends the finish, as the writer's thread would; the result arrives at the next frame poll.
    void CompleteFinish(const std::string& path);
    void FailFinish(const std::string& error);

    // "CommitFrame 1280x720 @0", "CommitSamples 1600 @16666667", "FinishWriting".
    const std::vector<std::string>& calls() const { return calls_; }
    std::int64_t framesCommitted() const { return frames_; }
    std::int64_t sampleFramesCommitted() const { return sampleFrames_; }
    const std::vector<std::uint8_t>& lastFrame() const { return lastFrame_; }
    const std::vector<float>& samples() const { return samples_; }

  private:
    int width_, height_, sampleRate_, channels_;
    std::vector<std::string> calls_;
    std::int64_t frames_ = 0, sampleFrames_ = 0;
    std::vector<std::uint8_t> lastFrame_;
    std::vector<float> samples_;
    std::shared_ptr<RecordingFinish> finish_;
};

}  // namespace Engine
