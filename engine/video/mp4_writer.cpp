/*
 * Turns frames and sound committed on one thread into queued items that a worker thread feeds to
 * an Mp4Encoder. Frames travel as indices into a fixed pool of buffers: CommitFrame takes a free
 * one and fills it, Run encodes it and puts it back. Sound travels as a copy inside its item,
 * limited by a count of waiting sample frames. FinishWriting queues the last item and makes later
 * commits do nothing; Run then closes the file, moves it to its final name and reports through
 * RecordingFinish. The mutex guards what both threads change.
 */
#include "engine/video/mp4_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/datetime.h"
#include "engine/system/files.h"
#include "engine/video/mp4_encoder.h"

namespace Engine {

namespace {

// The exception text in the constructor spells this number out, so change both together.
constexpr int kMaxChannels = 8;

}  // namespace

std::string Mp4Writer::AvailableVideoEncoder() {
    if (avcodec_find_encoder_by_name("libx264")) return "libx264";
    if (avcodec_find_encoder(AV_CODEC_ID_MPEG4)) return "mpeg4";
    return {};
}

Mp4Writer::Mp4Writer(int width, int height, float frameRate, int sampleRate, int channelCount,
                     int videoBitRate, int keyframeInterval, int audioBitRate, Options options)
    : options_(std::move(options)) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(frameRate >= 1.0f && frameRate <= 240.0f))
        throw ArgumentOutOfRangeException("frameRate", "The frame rate must lie from 1 to 240.");
    if (channelCount < 0 || channelCount > kMaxChannels)
        throw ArgumentOutOfRangeException("channelCount", "The channel count must lie from 0 to 8.");
    if (channelCount > 0 && sampleRate <= 0)
        throw ArgumentOutOfRangeException("sampleRate", "The sample rate must be positive.");
    if (videoBitRate <= 0)
        throw ArgumentOutOfRangeException("videoBitRate", "The bit rate must be positive.");
    if (channelCount > 0 && audioBitRate <= 0)
        throw ArgumentOutOfRangeException("audioBitRate", "The bit rate must be positive.");
    if (keyframeInterval <= 0)
        throw ArgumentOutOfRangeException("keyframeInterval",
                                          "The key-frame interval must be positive.");
    input_ = VideoSize::FromRequested(width, height);
    encoded_ = input_.Even();
    // The file and the slot grid use a whole rate: 29.97 becomes 30.
    frameRate_ = static_cast<int>(std::lround(frameRate));
    sampleRate_ = channelCount > 0 ? sampleRate : 0;
    channels_ = channelCount;
    videoBitRate_ = videoBitRate;
    keyframeInterval_ = keyframeInterval;
    audioBitRate_ = audioBitRate;
    // With no buffers at all, every frame would be dropped.
    if (options_.queueFrames < 1) options_.queueFrames = 1;

    const std::string folder =
        options_.folder.empty() ? Application::PersistentDataPath() : options_.folder;
    path_ = Path::Combine(folder, "recording_" +
                                      DateTime::Now().ToString("yyyy_MM_dd_HH_mm_ss_fff") + ".mp4");
    temporaryPath_ = path_ + ".part";

    // Sized once, before the thread starts: both threads index this vector outside the lock, so it
    // must not reallocate later.
    buffers_.resize(static_cast<std::size_t>(options_.queueFrames));
    unmade_ = options_.queueFrames;
    // Started last, since Run reads the sizes, rates and paths without a lock.
    worker_ = std::thread(&Mp4Writer::Run, this);
}

Mp4Writer::~Mp4Writer() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Frames and sound share one origin, set by whichever is committed first. A stamp earlier than the
// origin counts as 0.
std::int64_t Mp4Writer::SinceStart(std::int64_t timestamp) {
    if (!started_) {
        started_ = true;
        origin_ = timestamp;
    }
    return timestamp > origin_ ? timestamp - origin_ : 0;
}

void Mp4Writer::Push(Item item) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(item));
    }
    wake_.notify_one();
}

void Mp4Writer::CommitFrame(std::span<const std::uint8_t> pixelBuffer, std::int64_t timestamp) {
    if (finishing_) return;
    const std::size_t expected =
        static_cast<std::size_t>(input_.width) * static_cast<std::size_t>(input_.height) * 4;
    if (pixelBuffer.size() != expected)
        throw ArgumentException("The frame is not " + std::to_string(input_.width) + " x " +
                                    std::to_string(input_.height) + " RGBA pixels.",
                                "pixelBuffer");
    const std::int64_t since = SinceStart(timestamp);
    // Rounds to the nearest slot. At 30 frames per second, stamps of 0, 16 and 33 ms give 0, 0.48
    // and 0.99, so slots 0, 0 and 1: the second frame is skipped.
    const std::int64_t slot =
        std::llround(static_cast<double>(since) * frameRate_ / 1e9);
    if (slot <= lastSlot_) return;  // this slot has its frame
    int buffer = -1;
    {
        // A buffer the writer's thread is making is as good as free: waiting
        // for its allocation is short, and dropping the frame would lose it.
        std::unique_lock lock(mutex_);
        bufferMade_.wait(lock, [&] { return !freeBuffers_.empty() || making_ == 0; });
        if (!freeBuffers_.empty()) {
            buffer = freeBuffers_.back();
            freeBuffers_.pop_back();
        }
    }
    // Nothing is free, so this thread makes a buffer and keeps it for this frame. A result of -1
    // means that all are made and in use, and the frame is dropped.
    if (buffer < 0) buffer = MakeBuffer(false);
    if (buffer < 0) {
        ++droppedFrames_;
        return;
    }
    // The buffer is this thread's until it is queued.
    std::vector<std::uint8_t>& pixels = *buffers_[static_cast<std::size_t>(buffer)];
    std::memcpy(pixels.data(), pixelBuffer.data(), expected);
    Item item;
    item.kind = Item::Kind::Frame;
    item.buffer = buffer;
    item.index = slot;
    Push(std::move(item));
    // Advanced only once the frame is queued, so a dropped frame leaves its slot open for a later
    // one.
    lastSlot_ = slot;
    ++queuedFrames_;
}

void Mp4Writer::CommitSamples(std::span<const float> sampleBuffer, std::int64_t timestamp) {
    if (finishing_ || channels_ == 0) return;
    // Whole sample frames only: 7 floats in stereo make 3 frames, and the odd float is left out.
    const auto frames = static_cast<std::int64_t>(sampleBuffer.size()) / channels_;
    if (frames == 0) return;
    const std::int64_t since = SinceStart(timestamp);
    // Sound follows on from the last sound, unless it strays from its time
    // stamp by more than a tenth of a second (a pause in the sound, or sound
    // dropped): then it goes where its time stamp says.
    const std::int64_t stamped = std::llround(static_cast<double>(since) * sampleRate_ / 1e9);
    // At 48000 Hz the tolerance is 4800 frames. With 48000 due next, a stamp of 1.05 s (50400)
    // still follows on, while 1.2 s (57600) moves the position there.
    if (nextSample_ < 0 || std::llabs(stamped - nextSample_) > sampleRate_ / 10)
        nextSample_ = stamped;
    const auto limit = static_cast<std::int64_t>(options_.queueSeconds * sampleRate_);
    {
        std::lock_guard lock(mutex_);
        // Two seconds at 48000 Hz allow 96000 waiting frames. A drop leaves nextSample_ alone, so
        // the stray test above sees the gap grow.
        if (queuedSoundFrames_ + frames > limit) {
            droppedSamples_ += frames;
            return;
        }
        queuedSoundFrames_ += frames;
    }
    Item item;
    item.kind = Item::Kind::Sound;
    item.index = nextSample_;
    item.sound.assign(sampleBuffer.begin(),
                      sampleBuffer.begin() + static_cast<std::ptrdiff_t>(frames * channels_));
    nextSample_ += frames;
    Push(std::move(item));
}

// Repeated calls return the same finish. Since commits are refused from here on, the Finish item
// is the last in the queue.
std::shared_ptr<RecordingFinish> Mp4Writer::FinishWriting() {
    if (finish_) return finish_;
    finishing_ = true;
    finish_ = RecordingFinish::Start(options_.finishTimeoutSeconds);
    {
        std::lock_guard lock(mutex_);
        // Published before the item is pushed, so Run has a finish to report to when it reaches
        // that item.
        finishShared_ = finish_;
    }
    Item item;
    item.kind = Item::Kind::Finish;
    Push(std::move(item));
    return finish_;
}

int Mp4Writer::framesWaiting() {
    std::lock_guard lock(mutex_);
    // Buffers made, less those free: with 8 in all, 1 unmade and 5 free, 2 are in use.
    return options_.queueFrames - unmade_ - static_cast<int>(freeBuffers_.size());
}

// The index is claimed under the lock and the memory allocated outside it, so both threads can
// make different buffers at once. With `release` the buffer goes to the free list; without it the
// caller owns the index.
int Mp4Writer::MakeBuffer(bool release) {
    int index;
    {
        std::lock_guard lock(mutex_);
        if (unmade_ == 0) return -1;
        index = options_.queueFrames - unmade_;
        --unmade_;
        if (release) ++making_;
    }
    // Zeroed, so its pages are there before the first copy.
    auto buffer = std::make_unique<std::vector<std::uint8_t>>(
        static_cast<std::size_t>(input_.width) * static_cast<std::size_t>(input_.height) * 4);
    {
        std::lock_guard lock(mutex_);
        buffers_[static_cast<std::size_t>(index)] = std::move(buffer);
        // Both changes happen under one lock, so a waiting CommitFrame never sees making_ at 0
        // with this buffer still missing from the list.
        if (release) {
            freeBuffers_.push_back(index);
            --making_;
        }
    }
    if (release) bufferMade_.notify_all();
    return index;
}

void Mp4Writer::RemoveFiles() const {
    // The error code keeps a missing file or a failed removal from throwing on the worker.
    std::error_code ignored;
    std::filesystem::remove(temporaryPath_, ignored);
}

// Makes the buffers, opens the encoder, then works through the queue until the Finish item, a stop
// or an abandoned finish. An encoder error does not end the loop: later items are still taken and
// their buffers and sound allowance given back, and the first error is kept for the Finish item to
// report.
void Mp4Writer::Run() {
    Mp4EncoderSettings settings;
    settings.inputWidth = input_.width;
    settings.inputHeight = input_.height;
    settings.width = encoded_.width;
    settings.height = encoded_.height;
    settings.frameRate = frameRate_;
    settings.sampleRate = sampleRate_;
    settings.channels = channels_;
    settings.videoBitRate = videoBitRate_;
    settings.keyframeIntervalSeconds = keyframeInterval_;
    settings.audioBitRate = audioBitRate_;
    settings.encoderThreads = options_.encoderThreads;
    while (MakeBuffer(true) >= 0) {
        std::lock_guard lock(mutex_);
        if (stop_) break;
    }
    std::string error;
    std::unique_ptr<Mp4Encoder> encoder = Mp4Encoder::Open(temporaryPath_, settings, &error);
    bool failed = encoder == nullptr;
    if (failed) error = "The recording could not start: " + error;

    std::shared_ptr<RecordingFinish> finish;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // Read with each item, so a time-out is noticed while older items are still queued
            // ahead of the Finish item.
            finish = finishShared_;
            if (stop_) break;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        if (options_.beforeEachItem) {
            options_.beforeEachItem();
            // The hook may run for long, so both values are read again after it.
            std::lock_guard lock(mutex_);
            finish = finishShared_;
            if (stop_) break;
        }
        if (finish && finish->abandoned()) break;

        if (item.kind == Item::Kind::Frame) {
            if (!failed &&
                !encoder->WriteVideo(buffers_[static_cast<std::size_t>(item.buffer)]->data(),
                                     item.index, &error))
                failed = true;
            // Given back only after WriteVideo returns, because the encoder reads the pixels
            // straight from this buffer.
            std::lock_guard lock(mutex_);
            freeBuffers_.push_back(item.buffer);
        } else if (item.kind == Item::Kind::Sound) {
            const auto frames = static_cast<std::int64_t>(item.sound.size()) / channels_;
            if (!failed && !encoder->WriteAudio(item.sound.data(), frames, item.index, &error))
                failed = true;
            std::lock_guard lock(mutex_);
            queuedSoundFrames_ -= frames;
        } else {
            if (!failed && !encoder->Finish(&error)) failed = true;
            // Destroyed before the temporary file is moved or removed, as some platforms refuse
            // either on an open file.
            encoder.reset();
            if (failed) {
                RemoveFiles();
                finish->Fail(error);
                return;
            }
            finish->Complete(
                [this] {
                    std::error_code ec;
                    std::filesystem::rename(temporaryPath_, path_, ec);
                    return ec ? "The recording could not be moved to " + path_ + ": " + ec.message()
                              : std::string();
                },
                path_);
            RemoveFiles();  // still there only when the move failed or was never made
            return;
        }
    }
    encoder.reset();
    RemoveFiles();
    // Reached on a stop or after a time-out. An abandoned finish has already failed on the main
    // thread, so only a stop is reported.
    if (finish && !finish->abandoned())
        finish->Fail("The writer was closed before the recording was finished.");
}

}  // namespace Engine
