#pragma once
// MPEG audio decoding to interleaved 32-bit float samples, from a file or
// from bytes held in memory. A decoder reads forward only; going back
// means reopening the source (Reopen), which starts again at the first
// sample.
//
// Anything that is not a complete, readable MP3 stream is refused when it
// is opened: no audio frame at all, or fewer frames than the stream's own
// header announces (a cut-off download). Damage found later ends the
// decoded samples early and sets error().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Mp3Decoder {
  public:
    // Null when the input cannot be decoded; *error (when given) says why.
    static std::unique_ptr<Mp3Decoder> OpenFile(const std::string& path,
                                                std::string* error = nullptr);
    static std::unique_ptr<Mp3Decoder> OpenBytes(std::vector<std::uint8_t> bytes,
                                                 std::string* error = nullptr);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int channels() const noexcept { return channels_; }
    int sampleRate() const noexcept { return sampleRate_; }
    // Sample frames (one sample per channel) of the whole stream.
    std::int64_t lengthFrames() const noexcept { return lengthFrames_; }
    // The decoded size of the whole stream in bytes of float samples.
    std::int64_t lengthBytes() const noexcept {
        return lengthFrames_ * channels_ * static_cast<std::int64_t>(sizeof(float));
    }

    // Fills out with the next decoded samples (interleaved); returns how
    // many were written, fewer than out.size() only at the end or on damage.
    std::size_t Read(std::span<float> out);
    // Starts again from the first sample. False (with error()) when the
    // source can no longer be opened.
    bool Reopen();

    // Empty while nothing went wrong.
    const std::string& error() const noexcept { return error_; }

  private:
    struct Source;
    Mp3Decoder();
    bool Open(std::string& error);
    void Close();

    std::unique_ptr<Source> source_;
    void* handle_ = nullptr;  // mpg123_handle
    int channels_ = 0, sampleRate_ = 0;
    std::int64_t lengthFrames_ = 0;
    bool ended_ = false;
    std::string error_;
};

// A whole stream decoded at once.
struct DecodedAudio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved
    std::int64_t frames() const noexcept {
        return channels ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

std::optional<DecodedAudio> DecodeMp3(std::vector<std::uint8_t> bytes,
                                      std::string* error = nullptr);

}  // namespace Engine
