#pragma once
// Animated PNG files split into their parts: the canvas size, the play
// count, the default image and every frame with its frame control, each
// image rebuilt as a complete PNG stream that the plain PNG decoder reads.
// Composing the frames into full pictures is the caller's business.
//
// Every frame control is checked against the canvas before anything is
// handed on, so a composer that trusts the blocks never writes outside the
// canvas; damaged or hostile files raise FormatException with the reason.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/media/image_io.h"

namespace Engine::Apng {

// The frame control chunk (fcTL) of one frame.
struct FrameControl {
    std::uint32_t width = 0, height = 0;
    std::uint32_t xOffset = 0, yOffset = 0;
    std::uint16_t delayNum = 0, delayDen = 0;
    // Passed on as found; the composer decides what unknown values mean.
    std::uint8_t disposeOp = 0, blendOp = 0;

    // Seconds the frame stays; a zero denominator stands for 100.
    double delaySeconds() const { return double(delayNum) / (delayDen == 0 ? 100.0 : delayDen); }
};

struct Frame {
    FrameControl control;
    std::vector<std::uint8_t> png;  // IHDR of the frame's size, its data, IEND
};

struct Limits {
    int maxDimension = ImageFiles::kMaxDimension;  // canvas width or height
    std::uint64_t maxPixels = 4096ull * 4096ull;   // canvas width times height
    std::uint32_t maxFrames = 4096;
};

struct File {
    bool isPlainPng = true;  // no animation control chunk: "not animated"
    std::uint32_t width = 0, height = 0;
    std::optional<std::uint32_t> numPlays;   // acTL's play count; 0 plays forever
    std::vector<std::uint8_t> defaultImage;  // the IDAT image as a PNG stream
    std::vector<Frame> frames;               // in file order
};

// Splits the bytes; FormatException when they are not a sound PNG or APNG.
File Split(std::span<const std::uint8_t> bytes, const Limits& limits = {});

// Decodes one frame's image; FormatException when it does not decode or its
// size is not the frame control's block.
PixelImage DecodeFrame(const Frame& frame);

// One whole-canvas picture of an animation to write, shown for
// delayNum / delayDen seconds.
struct EncodeFrame {
    PixelImage image;
    std::uint16_t delayNum = 1, delayDen = 10;
};

// An animated PNG of the frames, the first also being the default image
// that plain PNG readers show; every frame covers the canvas and replaces
// what was there (dispose none, blend source). numPlays 0 plays forever.
// ArgumentException for no frames or frames of differing sizes. The bytes
// depend on nothing but the frames.
std::vector<std::uint8_t> Encode(std::span<const EncodeFrame> frames, std::uint32_t numPlays = 0);

}  // namespace Engine::Apng
