#pragma once
// The FFmpeg side of the MP4 writer: one MP4 file with an H.264 video track
// (libx264, when this FFmpeg has it; MPEG-4 Part 2 otherwise) and an AAC
// audio track. It runs on the writer's thread only; the writer queues its
// work. Frames arrive as RGBA rows from the bottom up at the input size and
// are scaled to the (even) encoded size.

#include <cstdint>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct AVAudioFifo;
struct SwrContext;
struct SwsContext;

namespace Engine {

struct Mp4EncoderSettings {
    int inputWidth = 0, inputHeight = 0;  // of the frames handed in
    int width = 0, height = 0;            // encoded; even
    int frameRate = 30;
    int sampleRate = 48000;
    int channels = 2;  // 0: no audio track
    int videoBitRate = 1477440;
    int keyframeIntervalSeconds = 2;
    int audioBitRate = 64000;
    // Threads the video encoder may use beside the writer's own.
    int encoderThreads = 2;
};

class Mp4Encoder {
  public:
    // Null with *error set when the file or an encoder cannot be opened.
    static std::unique_ptr<Mp4Encoder> Open(const std::string& path,
                                            const Mp4EncoderSettings& settings,
                                            std::string* error);
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    // The video encoder's name ("libx264" or "mpeg4").
    const std::string& videoEncoderName() const { return videoEncoderName_; }
    bool hasAudio() const { return audio_ != nullptr; }

    // One frame at a presentation index (frames of 1 / frameRate s); indices
    // must rise. False with *error on an encoder or file error.
    bool WriteVideo(const std::uint8_t* rgbaBottomUp, std::int64_t frameIndex, std::string* error);
    // Interleaved float frames starting at sample frame `start` of the
    // track; a start past what was written is filled with silence before,
    // one before it drops the part that overlaps.
    bool WriteAudio(const float* interleaved, std::int64_t frames, std::int64_t start,
                    std::string* error);
    // Drains the encoders and closes the file. False with *error when that fails.
    bool Finish(std::string* error);

  private:
    Mp4Encoder() = default;
    bool OpenVideo(const Mp4EncoderSettings& s, std::string* error);
    bool OpenAudio(const Mp4EncoderSettings& s, std::string* error);
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string* error);
    bool EncodeAudioFrames(bool flush, std::string* error);
    bool AppendSilence(std::int64_t frames, std::string* error);
    bool AppendAudio(const float* interleaved, std::int64_t frames, std::string* error);

    Mp4EncoderSettings settings_;
    std::string path_, videoEncoderName_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* videoFrame_ = nullptr;
    AVFrame* audioFrame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    std::int64_t audioWritten_ = 0;  // sample frames handed to the fifo, silence included
    std::int64_t audioPts_ = 0;      // sample frames handed to the encoder
    bool headerWritten_ = false, fileOpen_ = false, finished_ = false;
};

}  // namespace Engine
