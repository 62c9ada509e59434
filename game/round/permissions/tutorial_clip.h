#pragma once
// The explanatory video of the permission screen: why a round is filmed.
// Like every picture of the game it is drawn by code, in the look: the
// round's card with its camera lens, and beside it the three things the
// recording needs popping up one after the other (the camera, the
// microphone, the storage), then the card's recording light blinking. It
// has no words, so it serves every language, and it loops.
//
// The file is made once, on the machine that shows it, into the cache
// folder under a name that carries the drawing's version; a later version
// makes a new file. It is written under a temporary name and moved into
// place when complete, so a half-written clip is never played. Main thread
// only (the drawing uses the scene's UI model).

#include <memory>
#include <span>
#include <string>

#include "engine/math/vector.h"

namespace Charadix {

class TutorialClip {
  public:
    TutorialClip() = delete;

    // The picture is laid out in the screens' units over this area and
    // drawn (and encoded) at the clip's pixels.
    static constexpr float kLayoutWidth = 1280, kLayoutHeight = 720;
    static constexpr int kWidth = 640, kHeight = 360;
    static constexpr int kFrameRate = 24;
    static constexpr float kSeconds = 4;
    static constexpr int kFrames = int(kSeconds * kFrameRate);
    // A moment with the whole explanation in view: the poster shown until
    // the video plays.
    static constexpr float kPosterTime = 2.6f;
    // Raised whenever the drawing changes, so a cached older clip is not played.
    static constexpr int kVersion = 1;

    // The clip's file in the cache folder.
    static std::string DefaultPath();

    // The clip's picture at t seconds (wrapped into the loop), kWidth x
    // kHeight pixels, rows from the bottom up.
    static void DrawFrame(float t, std::span<Engine::Color32> pixels);

    // Writes the clip to the path at once (its folder made when missing);
    // false, with the reason in *error, when it cannot be written (nothing
    // is left at the path then).
    static bool Write(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);

    // Writes the clip a frame at a time, so that a screen can make it over
    // a number of frames without holding one up. The file appears at the
    // path when the last frame is written; dropped before that, the writer
    // leaves nothing behind.
    class Writer {
      public:
        explicit Writer(std::string path);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Draws and encodes the next frame, and completes the file after
        // the last; true while frames remain.
        bool Step();
        bool done() const noexcept { return state_ != State::Writing; }
        bool succeeded() const noexcept { return state_ == State::Succeeded; }
        const std::string& error() const noexcept { return error_; }

      private:
        struct Work;
        enum class State { Writing, Succeeded, Failed };
        void Fail(std::string reason);

        std::string path_;
        std::unique_ptr<Work> work_;
        State state_ = State::Writing;
        std::string error_;
        int next_ = 0;
    };
};

}  // namespace Charadix
