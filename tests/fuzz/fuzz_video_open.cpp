// The video player's open and decode on damaged MP4 bytes: refused, or
// frames of the size it reports until the end or an error, never a crash.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/video/video_decoder.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzSupport::ScratchFolder folder("video");
    const std::string path = (folder.path() / "replay.mp4").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto decoder = Engine::VideoDecoder::Open(path, &error);
    if (!decoder) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (decoder->width() < 1 || decoder->height() < 1 ||
        decoder->width() > Engine::VideoDecoder::kMaxDimension ||
        decoder->height() > Engine::VideoDecoder::kMaxDimension)
        std::abort();
    Engine::DecodedFrame frame;
    for (int i = 0; i < 16 && decoder->Next(frame); ++i)
        if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height * 4 ||
            frame.width != decoder->width() || frame.height != decoder->height())
            std::abort();
    return 0;
}
