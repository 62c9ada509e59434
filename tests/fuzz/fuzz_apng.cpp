// The animated PNG splitter on arbitrary bytes: it either refuses them with
// FormatException or hands on frames whose blocks lie inside the canvas and
// whose images, when they decode, have exactly the block's size.
#include <cstdint>
#include <cstdlib>

#include "engine/core/errors.h"
#include "engine/media/apng.h"
#include "tests/support/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestSupport::QuietLog();
    Engine::Apng::Limits limits;
    limits.maxDimension = 256;
    limits.maxPixels = 256 * 256;
    limits.maxFrames = 64;
    try {
        auto file = Engine::Apng::Split({data, size}, limits);
        if (file.width == 0 || file.height == 0 || file.width > 256 || file.height > 256)
            std::abort();
        for (const auto& frame : file.frames) {
            const auto& c = frame.control;
            if (std::uint64_t(c.xOffset) + c.width > file.width ||
                std::uint64_t(c.yOffset) + c.height > file.height)
                std::abort();
            try {
                auto image = Engine::Apng::DecodeFrame(frame);
                if (std::uint32_t(image.width) != c.width ||
                    std::uint32_t(image.height) != c.height)
                    std::abort();
            } catch (const Engine::FormatException&) {
            }
        }
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
