/*
 * Turns MP3 data into audio clips, either decoded whole from memory or fed from a file by a
 * decoder. For a file, two callbacks share one decoder: one reads on from where it stands, the
 * other moves it, so a jump decides what the next read delivers. Failures go through Refuse, which
 * logs, fills the caller's error and returns null.
 */
#include "engine/audio/mp3_clip.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/media/mp3_decoder.h"

namespace Engine {

namespace {

AudioClipPtr Refuse(const std::string& name, const std::string& why, std::string* error) {
    Debug::LogWarning("Cannot decode the MP3 clip " + name + ": " + why);
    if (error) *error = why;
    return nullptr;
}

// The clip takes its length as an int, so longer streams are refused before the cast below.
bool FitsAClip(const Mp3Decoder& d) {
    return d.lengthFrames() > 0 && d.lengthFrames() <= std::numeric_limits<int>::max();
}

}  // namespace

AudioClipPtr DecodeMp3Clip(std::string name, std::vector<std::uint8_t> bytes, std::string* error) {
    std::string why;
    auto audio = DecodeMp3(std::move(bytes), &why);
    if (!audio) return Refuse(name, why, error);
    if (audio->frames() <= 0 || audio->frames() > std::numeric_limits<int>::max())
        return Refuse(name, "no audio of a usable length", error);
    return AudioClip::FromSamples(std::move(name), std::move(audio->samples), audio->channels,
                                  audio->sampleRate);
}

AudioClipPtr LoadMp3Clip(const std::string& path, bool stream, std::string* error) {
    std::string name = std::filesystem::path(path).stem().string();
    std::string why;
    std::shared_ptr<Mp3Decoder> decoder = Mp3Decoder::OpenFile(path, &why);
    if (!decoder) return Refuse(name, why, error);
    if (!FitsAClip(*decoder)) return Refuse(name, "no audio of a usable length", error);

    // Capturing the shared pointer by value keeps the decoder alive as long as a callback exists.
    auto read = [decoder](std::span<float> data) {
        const std::size_t n = decoder->Read(data);
        // A short read is padded with silence, so no stale samples stay in the buffer.
        std::fill(data.begin() + static_cast<std::ptrdiff_t>(n), data.end(), 0.0f);
    };
    auto setPosition = [decoder](int position) {
        if (!decoder->Reopen()) {
            Debug::LogWarning("Cannot reopen the MP3 stream: " + decoder->error());
            return;
        }
        std::vector<float> skipped(4096u * static_cast<std::size_t>(decoder->channels()));
        // Decodes and discards up to the position in pieces: 10000 frames go as 4096, 4096 and
        // 1808. A short read ends the loop early.
        for (std::int64_t left = position; left > 0;) {
            const std::int64_t frames = std::min<std::int64_t>(left, 4096);
            const std::size_t want = static_cast<std::size_t>(frames * decoder->channels());
            if (decoder->Read(std::span<float>(skipped.data(), want)) < want) break;
            left -= frames;
        }
    };
    auto clip = AudioClip::Create(std::move(name), static_cast<int>(decoder->lengthFrames()),
                                  decoder->channels(), decoder->sampleRate(), stream, read,
                                  stream ? AudioClip::PCMSetPositionCallback(setPosition)
                                         : AudioClip::PCMSetPositionCallback());
    // An unstreamed clip has been read by now, so a decoding error refuses it whole. The name
    // comes from the clip because the local string was moved away.
    if (!stream && !decoder->error().empty()) return Refuse(clip->name(), decoder->error(), error);
    return clip;
}

}  // namespace Engine
