#pragma once
// Animated PNG samples written chunk by chunk, and pixel reads in the
// textures' own bottom-up rows.

#include <cstdint>
#include <vector>

#include "engine/media/image_io.h"
#include "engine/system/texture2d.h"
#include "tests/engine/media/apng_maker.h"

namespace ImageTests {

using MediaTest::ApngMaker;

struct FrameSpec {
    Engine::PixelImage image;
    std::uint32_t x = 0, y = 0;  // offsets as the file gives them (from the top)
    std::uint16_t delayNum = 1, delayDen = 10;
    std::uint8_t dispose = 0, blend = 0;
};

// The first frame is the default image and must cover the canvas.
inline std::vector<std::uint8_t> Animation(std::uint32_t width, std::uint32_t height,
                                           std::uint32_t plays,
                                           const std::vector<FrameSpec>& frames) {
    ApngMaker m;
    m.Header(width, height).AnimationControl(std::uint32_t(frames.size()), plays);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameSpec& f = frames[i];
        m.FrameControl(std::uint32_t(f.image.width), std::uint32_t(f.image.height), f.x, f.y,
                       f.delayNum, f.delayDen, f.dispose, f.blend);
        if (i == 0)
            m.Data(f.image);
        else
            m.FrameData(f.image);
    }
    return m.End().bytes();
}

// A distinct opaque colour per frame number.
inline Engine::Color32 Shade(int i) {
    return {std::uint8_t(20 + 40 * i), std::uint8_t(200 - 30 * i), std::uint8_t(7 * i), 255};
}

// count full-canvas frames of Shade(i), each staying num/den seconds.
inline std::vector<std::uint8_t> Solids(int count, std::uint32_t plays, std::uint16_t num,
                                        std::uint16_t den, int w = 4, int h = 4) {
    std::vector<FrameSpec> frames;
    for (int i = 0; i < count; ++i) {
        FrameSpec f;
        f.image = ApngMaker::Solid(w, h, Shade(i));
        f.delayNum = num;
        f.delayDen = den;
        frames.push_back(f);
    }
    return Animation(std::uint32_t(w), std::uint32_t(h), plays, frames);
}

inline std::vector<std::uint8_t> PlainPng(int w, int h, Engine::Color32 c) {
    return Engine::ImageFiles::EncodePng(ApngMaker::Solid(w, h, c));
}

// (x, y) with y counted from the bottom row, as textures count.
inline Engine::Color32 At(const Engine::Texture2D& t, int x, int y) {
    return t.GetPixels32(x, y, 1, 1)[0];
}

// Every pixel of the texture is c.
inline bool AllOf(const Engine::Texture2D& t, Engine::Color32 c) {
    for (const auto& p : t.GetPixels32())
        if (!(p == c)) return false;
    return true;
}

}  // namespace ImageTests
