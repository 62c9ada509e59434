/*
 * Opens an MP3 file and wraps its decoder in a streamed clip, which gets samples through one
 * callback and starts over through another. Both callbacks share ownership of the decoder, so it
 * lives as long as either of them.
 */
#include "game/content/deckassets/mp3_loader.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/media/mp3_decoder.h"
#include "engine/system/files.h"

namespace Charadix {

Engine::AudioClipPtr Mp3Loader::LoadMp3(const std::string& filePath) {
    std::string why;
    std::shared_ptr<Engine::Mp3Decoder> decoder = Engine::Mp3Decoder::OpenFile(filePath, &why);
    if (!decoder) {
        Engine::Debug::LogWarning("Cannot read the deck sound " + filePath + ": " + why);
        return nullptr;
    }
    const int channels = decoder->channels();
    // A sample takes 4 bytes, and a frame holds one sample per channel: 352800 bytes in stereo are
    // 88200 samples, so 44100 frames. Testing channels first avoids a division by zero.
    const std::int64_t frames =
        channels > 0 ? decoder->lengthBytes() / 4 / channels : std::int64_t{0};
    // The upper bound keeps the cast to int below from overflowing.
    if (frames <= 0 || frames > std::numeric_limits<int>::max()) {
        Engine::Debug::LogWarning("Cannot read the deck sound " + filePath +
                                  ": no audio of a usable length");
        return nullptr;
    }
    auto read = [decoder](std::span<float> data) {
        const std::size_t n = decoder->Read(data);
        // Read may deliver fewer samples than asked for; the rest of the buffer is filled with
        // silence.
        std::fill(data.begin() + static_cast<std::ptrdiff_t>(n), data.end(), 0.0f);
    };
    auto restart = [decoder](int /*position*/) {
        if (!decoder->Reopen())
            Engine::Debug::LogWarning("Cannot reopen the deck sound: " + decoder->error());
    };
    return Engine::AudioClip::Create(Engine::Path::GetFileNameWithoutExtension(filePath),
                                     static_cast<int>(frames), channels, decoder->sampleRate(),
                                     true, read, restart);
}

}  // namespace Charadix
