// The MP3 decoder on arbitrary bytes: it either refuses them or decodes
// whole frames of the format it reports, never crashing.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/mp3_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    auto audio = Engine::DecodeMp3(bytes);
    if (audio) {
        if (audio->channels < 1 || audio->channels > 2 || audio->sampleRate <= 0) std::abort();
        if (audio->samples.size() % static_cast<std::size_t>(audio->channels) != 0) std::abort();
    }
    auto decoder = Engine::Mp3Decoder::OpenBytes(std::move(bytes));
    if (decoder) {
        std::vector<float> piece(4096);
        while (decoder->Read(piece) == piece.size()) {
        }
        if (!decoder->Reopen() && decoder->error().empty()) std::abort();
    }
    return 0;
}
