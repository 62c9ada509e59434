#pragma once
// Plays the video track of an MP4 file into a texture. The file is opened
// and decoded on the player's own thread, a few frames ahead; each frame
// (Update) the main thread shows the newest frame whose time has come, on
// the frame clock's real time. Sound is not played.
//
// Prepare opens the file and decodes its first frame; isPrepared turns true
// (and prepareCompleted runs) once that frame is there. Play prepares first
// when needed and starts at the first frame (again from the start once it
// played to the end); Pause holds the position. A missing or damaged file is
// logged as an error and reported through errorReceived; the player then
// stays unprepared.
//
// The target texture, when set before Prepare, receives the frames scaled to
// its size; without one the player makes a texture of the video's size.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/system/texture2d.h"

namespace Engine {

class VideoPlayer : public Behaviour {
  public:
    VideoPlayer() = default;
    // A clone takes the settings (file, target, looping) and plays nothing.
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer& other);
    ~VideoPlayer() override;

    // The file to play; setting it stops the player.
    const std::string& url() const noexcept { return url_; }
    void setUrl(std::string path);

    // Where frames go; null until set or until the player made its own.
    const std::shared_ptr<Texture2D>& targetTexture() const noexcept { return target_; }
    void setTargetTexture(std::shared_ptr<Texture2D> texture);
    // Fills the target with one colour (opaque black by default), so that no
    // frame of an earlier video shows; nothing without a target.
    void ClearTarget(Color32 color = Color32(0, 0, 0, 255));

    bool isLooping() const noexcept { return looping_; }
    void setLooping(bool on) noexcept { looping_ = on; }

    void Prepare();
    bool isPrepared() const noexcept { return prepared_; }
    void Play();
    void Pause();
    // Stops decoding and forgets the position; the target keeps its last frame.
    void Stop();
    bool isPlaying() const noexcept { return playing_; }

    // Seconds since the first frame of this play.
    double time() const noexcept { return time_; }
    // The video's length in seconds, and its size; 0 until the file is open.
    double length() const noexcept { return length_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // Frames shown since Play.
    std::int64_t framesShown() const noexcept { return shown_; }

    CallbackList<VideoPlayer&>& prepareCompleted() { return prepareCompleted_; }
    CallbackList<VideoPlayer&>& loopPointReached() { return loopPointReached_; }
    CallbackList<VideoPlayer&, const std::string&>& errorReceived() { return errorReceived_; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    struct Playback;
    void Report(const std::string& error);

    std::string url_;
    std::shared_ptr<Texture2D> target_;
    bool looping_ = false;

    std::shared_ptr<Playback> playback_;
    bool prepared_ = false, playing_ = false, clockStarted_ = false, errorReported_ = false;
    bool reachedEnd_ = false;
    double time_ = 0, length_ = 0, lastFrameTime_ = 0, frameDuration_ = 1.0 / 30;
    int width_ = 0, height_ = 0;
    std::int64_t shown_ = 0;
    CallbackList<VideoPlayer&> prepareCompleted_, loopPointReached_;
    CallbackList<VideoPlayer&, const std::string&> errorReceived_;
};

}  // namespace Engine
