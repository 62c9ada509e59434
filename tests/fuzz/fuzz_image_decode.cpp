// The PNG and JPEG decoders on arbitrary bytes, top row first and bottom row
// first: they refuse what does not decode and otherwise hand back exactly
// width x height pixels within the cap, the same pixels either way up.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/media/image_io.h"
#include "tests/support/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestSupport::QuietLog();
    // A small cap keeps each input fast; the decoders check it against the header.
    constexpr int kCap = 256;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto top = Engine::ImageFiles::Decode(bytes, kCap);
    const auto bottom = Engine::ImageFiles::DecodeBottomUp(bytes, kCap);
    if (top.has_value() != bottom.has_value()) std::abort();
    if (!top) return 0;
    if (top->width < 1 || top->height < 1 || top->width > kCap || top->height > kCap) std::abort();
    if (top->pixels.size() != std::size_t(top->width) * std::size_t(top->height)) std::abort();
    if (bottom->width != top->width || bottom->height != top->height) std::abort();
    const std::size_t w = std::size_t(top->width), h = std::size_t(top->height);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            if (!(bottom->pixels.data()[(h - 1 - y) * w + x] == top->pixels[y * w + x])) std::abort();
    return 0;
}
