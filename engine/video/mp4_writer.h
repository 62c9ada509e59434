#pragma once
// The MP4 writer: RGBA frames and float sound with time stamps in, an MP4
// file out (H.264 with libx264 when this FFmpeg has it, MPEG-4 Part 2
// otherwise; AAC sound). Encoding runs on the writer's own thread behind a
// bounded queue: the game's thread only copies a frame into a free buffer,
// and when the encoder falls behind, frames (or sound) that find the queue
// full are dropped and counted, so memory never grows without bound.
//
// The file is written under a temporary name beside the final one and
// moved to "recording_<local time yyyy_MM_dd_HH_mm_ss_fff>.mp4" in the
// folder (the persistent data folder unless the options name another) only
// when it is complete; a finish that fails or times out removes it.
//
// Frames are placed on a grid of 1 / frameRate s from the first time stamp
// of the recording: a frame whose slot is already taken is skipped (frames
// come at the display's rate), a gap leaves the last frame showing longer.
// Sound is laid from its first time stamp on without gaps, and goes back to
// its time stamp when it strays from it (after a pause or a drop).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/media_recorder.h"
#include "engine/video/video_size.h"

namespace Engine {

class Mp4Encoder;

class Mp4Writer final : public IMediaRecorder {
  public:
    struct Options {
        // Where the file goes; empty: Application::PersistentDataPath().
        std::string folder;
        // Frames that may wait for the encoder.
        int queueFrames = 8;
        // Sound that may wait for the encoder, in seconds.
        double queueSeconds = 2.0;
        // Threads the video encoder may use.
        int encoderThreads = 2;
        // How long FinishWriting may take, in real seconds.
        double finishTimeoutSeconds = 10.0;
        // Runs on the writer's thread before each piece of work; lets a test
        // or a benchmark stand for a slow encoder.
        std::function<void()> beforeEachItem;
    };

    // width x height is the size of the frames handed in; zero or negative
    // gives the default video size (VideoSize), and the file's size is that
    // rounded down to even sides. frameRate is the file's nominal rate (at
    // least 1), keyframeInterval in seconds; channelCount 0 writes no sound.
    // Bad rates, counts or bit rates raise ArgumentOutOfRangeException.
    Mp4Writer(int width, int height, float frameRate, int sampleRate, int channelCount,
              int videoBitRate, int keyframeInterval, int audioBitRate, Options options);
    Mp4Writer(int width, int height, float frameRate, int sampleRate, int channelCount,
              int videoBitRate, int keyframeInterval, int audioBitRate)
        : Mp4Writer(width, height, frameRate, sampleRate, channelCount, videoBitRate,
                    keyframeInterval, audioBitRate, Options{}) {}
    // Without FinishWriting the recording is dropped and its file removed.
    // Waits for the writer's thread, which stops at its next piece of work.
    ~Mp4Writer() override;
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    int frameWidth() const override { return input_.width; }
    int frameHeight() const override { return input_.height; }
    int sampleRate() const override { return sampleRate_; }
    int channelCount() const override { return channels_; }
    // The encoded size (even).
    VideoSize videoSize() const { return encoded_; }
    // Where the finished file will be.
    const std::string& path() const { return path_; }

    void CommitFrame(std::span<const std::uint8_t> pixelBuffer, std::int64_t timestamp) override;
    void CommitSamples(std::span<const float> sampleBuffer, std::int64_t timestamp) override;
    std::shared_ptr<RecordingFinish> FinishWriting() override;

    // Frames and sample frames dropped because the queue was full.
    std::int64_t droppedFrames() const { return droppedFrames_.load(); }
    std::int64_t droppedSampleFrames() const { return droppedSamples_.load(); }
    // Frames taken into the queue since the start.
    std::int64_t queuedFrames() const { return queuedFrames_; }
    // Frames waiting for (or in) the encoder now.
    int framesWaiting();

    // The video encoder this FFmpeg offers: "libx264" or "mpeg4" (empty when neither).
    static std::string AvailableVideoEncoder();

  private:
    struct Item {
        enum class Kind { Frame, Sound, Finish } kind = Kind::Frame;
        int buffer = -1;           // a frame's buffer
        std::int64_t index = 0;    // a frame's slot, a sound's first sample frame
        std::vector<float> sound;  // interleaved
    };
    void Run();
    void Push(Item item);
    // Sets the origin of the time stamps at the first commit.
    std::int64_t SinceStart(std::int64_t timestamp);
    void RemoveFiles() const;
    // Claims a buffer nobody made yet and makes it; -1 when all are made.
    int MakeBuffer(bool release);

    VideoSize input_, encoded_;
    int frameRate_ = 30, sampleRate_ = 0, channels_ = 0;
    int videoBitRate_ = 0, keyframeInterval_ = 0, audioBitRate_ = 0;
    Options options_;
    std::string path_, temporaryPath_;

    // Main thread.
    bool started_ = false, finishing_ = false;
    std::int64_t origin_ = 0;
    std::int64_t lastSlot_ = -1;
    std::int64_t nextSample_ = -1;  // where the next sound goes; -1: none yet
    std::int64_t queuedFrames_ = 0;
    std::shared_ptr<RecordingFinish> finish_;

    // Shared with the writer's thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable bufferMade_;  // a buffer in the making was finished
    std::deque<Item> queue_;
    // The frame buffers, made by the writer's thread as it starts (so that
    // the game's thread only copies), or by the game's thread when a frame
    // comes before that.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> buffers_;
    std::vector<int> freeBuffers_;
    int unmade_ = 0;  // buffers not made yet
    int making_ = 0;  // buffers being made (outside the lock) right now
    std::int64_t queuedSoundFrames_ = 0;
    std::shared_ptr<RecordingFinish> finishShared_;
    bool stop_ = false;

    std::atomic<std::int64_t> droppedFrames_{0}, droppedSamples_{0};
    std::thread worker_;
};

}  // namespace Engine
