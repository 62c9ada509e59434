#pragma once
// Reads the video track of an MP4 file frame by frame into RGBA pixels.
// Only the MP4 demuxer reads the file and only from the local file: a
// damaged or hostile file is refused or ends early with an error, and a
// header claiming a size beyond kMaxDimension is refused before any pixel
// memory is taken. Used on the player's thread; one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine {

struct DecodedFrame {
    double time = 0;  // seconds from the start of the track
    int width = 0, height = 0;
    // RGBA, rows from the bottom up as textures keep them.
    std::vector<std::uint8_t> pixels;
};

class VideoDecoder {
  public:
    static constexpr int kMaxDimension = 4096;

    // Opens the file's video track; the frames come out at outWidth x
    // outHeight (0 x 0: the track's own size). Null with *error set when the
    // file is missing, is no MP4, has no video track it can decode, or is
    // too large.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error,
                                              int outWidth = 0, int outHeight = 0);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The size frames come out at.
    int width() const { return outWidth_; }
    int height() const { return outHeight_; }
    // Seconds; 0 when the file does not say.
    double duration() const { return duration_; }
    // Frames per second the file names; 0 when it names none.
    double frameRate() const { return frameRate_; }

    // The next frame; false at the end of the track or on an error (then
    // error() says what went wrong).
    bool Next(DecodedFrame& frame);
    const std::string& error() const { return error_; }

  private:
    VideoDecoder() = default;
    bool Convert(DecodedFrame& frame);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int outWidth_ = 0, outHeight_ = 0;
    double duration_ = 0, frameRate_ = 0, timeBase_ = 0;
    std::int64_t startPts_ = 0;
    bool draining_ = false, ended_ = false;
    std::string error_;
};

}  // namespace Engine
