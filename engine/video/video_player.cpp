/*
 * Plays a video by letting a worker thread decode into a short queue that the main thread empties
 * against its own clock. Prepare creates a Playback and starts its thread; Update takes the due
 * frames from it, uploads the newest and raises the callbacks. The two threads share only
 * Playback's fields, guarded by its mutex, while the player's own members belong to the main
 * thread. Stop destroys the Playback, which joins the thread, so every restart opens the file
 * anew.
 */
#include "engine/video/video_player.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <thread>

#include "engine/core/log.h"
#include "engine/system/time.h"
#include "engine/video/video_decoder.h"

namespace Engine {

// The decoding thread and what it shares with the main thread.
struct VideoPlayer::Playback {
    // Bounds the memory used; one more finished frame may wait in Run while the queue is full.
    static constexpr std::size_t kAhead = 3;  // frames decoded ahead of the display

    std::mutex mutex;
    std::condition_variable room;
    std::deque<DecodedFrame> frames;
    // ended means that no more frames will be queued; those already in the queue are still to be
    // shown.
    bool opened = false, ended = false, stop = false;
    std::int64_t decoded = 0;
    std::string error;
    int width = 0, height = 0;
    double duration = 0, frameRate = 0;
    std::thread thread;

    ~Playback() {
        {
            // Set under the mutex so that Run cannot miss the wake-up between testing stop and
            // going to sleep.
            std::lock_guard lock(mutex);
            stop = true;
        }
        room.notify_all();
        // Run looks at stop only after decoding a frame, so the join lasts until that call
        // returns.
        if (thread.joinable()) thread.join();
    }

    void Run(const std::string& path, int outWidth, int outHeight) {
        std::string error;
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(path, &error, outWidth, outHeight);
        {
            std::lock_guard lock(mutex);
            if (!decoder) {
                this->error = error;
                ended = true;
                return;
            }
            opened = true;
            width = decoder->width();
            height = decoder->height();
            duration = decoder->duration();
            frameRate = decoder->frameRate();
        }
        for (;;) {
            DecodedFrame frame;
            // Decoded without the lock, so that Update need not wait for the codec.
            const bool got = decoder->Next(frame);
            std::unique_lock lock(mutex);
            if (!got) {
                this->error = decoder->error();
                if (this->error.empty() && decoded == 0) this->error = "the file holds no video frames";
                ended = true;
                return;
            }
            room.wait(lock, [&] { return stop || frames.size() < kAhead; });
            if (stop) return;
            frames.push_back(std::move(frame));
            ++decoded;
        }
    }
};

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), url_(other.url_), target_(other.target_), looping_(other.looping_) {}

VideoPlayer& VideoPlayer::operator=(const VideoPlayer& other) {
    // Without this test, self-assignment would stop the playback through setUrl.
    if (this == &other) return *this;
    Behaviour::operator=(other);
    setUrl(other.url_);
    target_ = other.target_;
    looping_ = other.looping_;
    return *this;
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setUrl(std::string path) {
    Stop();
    url_ = std::move(path);
}

void VideoPlayer::setTargetTexture(std::shared_ptr<Texture2D> texture) {
    target_ = std::move(texture);
}

void VideoPlayer::ClearTarget(Color32 color) {
    if (!target_ || !target_->isReadable()) return;
    std::vector<Color32> pixels(
        static_cast<std::size_t>(target_->width()) * static_cast<std::size_t>(target_->height()),
        color);
    target_->SetPixels32(pixels);
    target_->Apply();
}

void VideoPlayer::Prepare() {
    // Already preparing or playing; only Stop makes way for a new start.
    if (playback_) return;
    prepared_ = false;
    errorReported_ = false;
    clockStarted_ = false;
    time_ = 0;
    shown_ = 0;
    if (url_.empty()) {
        Report("no file is set");
        return;
    }
    playback_ = std::make_shared<Playback>();
    // 0 x 0 asks the decoder for the track's own size.
    const int w = target_ ? target_->width() : 0, h = target_ ? target_->height() : 0;
    Playback* p = playback_.get();
    // The raw pointer stays valid because ~Playback joins the thread. Path and size are copied, so
    // the thread reads no member of the player.
    p->thread = std::thread([p, path = url_, w, h] { p->Run(path, w, h); });
}

void VideoPlayer::Play() {
    if (reachedEnd_) Stop();  // played to the end: again from the start
    if (!playback_) Prepare();
    if (!playback_) return;
    // After Pause clockStarted_ is still true, so the position is kept.
    if (!playing_ && !clockStarted_) time_ = 0;
    playing_ = true;
}

void VideoPlayer::Pause() {
    // The thread is not stopped; it fills the queue and then waits for room.
    playing_ = false;
}

void VideoPlayer::Stop() {
    playback_.reset();
    prepared_ = playing_ = clockStarted_ = reachedEnd_ = false;
    time_ = 0;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Report(const std::string& error) {
    // Update sees the same error on each frame; only the first after a Prepare is logged and
    // raised.
    if (errorReported_) return;
    errorReported_ = true;
    const std::string message = "Video '" + url_ + "' cannot be played: " + error;
    Debug::LogError(message, this);
    errorReceived_.Raise(*this, message);
}

void VideoPlayer::Update() {
    if (!playback_) return;
    Playback& p = *playback_;
    std::string error;
    bool justPrepared = false, ended = false, fatal = false;
    DecodedFrame show;
    bool haveFrame = false;
    {
        // Callbacks run after this block: one that calls Stop would otherwise deadlock, as
        // ~Playback takes the same mutex.
        std::lock_guard lock(p.mutex);
        error = p.error;
        ended = p.ended && p.frames.empty();
        // An error after the first queued frame is not fatal: the frames decoded before it still
        // play out.
        fatal = !error.empty() && p.decoded == 0;
        if (p.opened) {
            width_ = p.width;
            height_ = p.height;
            length_ = p.duration;
            if (p.frameRate > 0) frameDuration_ = 1.0 / p.frameRate;
        }
        if (!prepared_ && !p.frames.empty()) justPrepared = true;
        if (playing_ && (prepared_ || justPrepared)) {
            // The first playing Update starts at 0 without adding the delta, so time spent opening
            // the file does not count.
            if (!clockStarted_) {
                clockStarted_ = true;
                time_ = 0;
            } else {
                time_ += Time::unscaledDeltaTime();
            }
            // The newest frame whose time has come; the first one at once.
            while (!p.frames.empty() && (p.frames.front().time <= time_ + 1e-6 || shown_ == 0)) {
                // Later due frames replace earlier ones: at time_ 0.10 with 0.033, 0.067 and 0.100
                // queued, only the last is uploaded.
                show = std::move(p.frames.front());
                p.frames.pop_front();
                haveFrame = true;
                ++shown_;
            }
            // Worked out again, since the loop may have taken the last frame.
            ended = p.ended && p.frames.empty();
        }
    }
    p.room.notify_all();
    if (!error.empty()) Report(error);
    if (fatal) {
        Stop();
        return;
    }
    if (haveFrame) {
        if (!target_ || target_->width() != show.width || target_->height() != show.height) {
            if (!target_) {
                target_ = std::make_shared<Texture2D>(show.width, show.height);
                target_->setName("Video frame");
            }
        }
        if (target_->isReadable() && target_->width() == show.width &&
            target_->height() == show.height) {
            // Views the RGBA bytes as Color32 without copying them.
            target_->SetPixels32(std::span<const Color32>(
                reinterpret_cast<const Color32*>(show.pixels.data()),
                show.pixels.size() / sizeof(Color32)));
            target_->Apply();
        }
        lastFrameTime_ = show.time;
    }
    if (justPrepared) {
        // Set before the callback, so that isPrepared is already true inside it.
        prepared_ = true;
        prepareCompleted_.Raise(*this);
    }
    // The last frame keeps its full time: shown at 9.96 s with a duration of 0.04 s, it ends at 10
    // s.
    if (playing_ && ended && shown_ > 0 && time_ >= lastFrameTime_ + frameDuration_ - 1e-6) {
        loopPointReached_.Raise(*this);
        if (looping_) {
            Stop();
            Play();
        } else {
            playing_ = false;
            // Makes the next Play start over instead of resuming.
            reachedEnd_ = true;
        }
    }
}

}  // namespace Engine
