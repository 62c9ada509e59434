/*
 * Checks how animated PNG bytes are split into frames, how those frames decode, and how images are
 * encoded back into such a file. Inputs come chunk by chunk from ApngMaker or from the engine's
 * encoders, pass through Apng::Split, and each frame is then turned into pixels by
 * Apng::DecodeFrame. Split judges structure, such as chunk order, sizes, CRCs and sequence
 * numbers, while a frame's compressed data is tested only when it is decoded. Faulty files are
 * expected to end in a FormatException, and bad arguments to the encoder in an ArgumentException.
 */
#include "engine/media/apng.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/errors.h"
#include "tests/engine/media/apng_maker.h"

namespace {

using namespace Engine;
using MediaTest::ApngMaker;

// Blue is half transparent, so a lost alpha channel shows up in the comparisons.
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 128};

// Two frames on a 4x4 canvas: the first the default image, the second a
// 2x2 block at (2, 2).
std::vector<std::uint8_t> TwoFrames() {
    // The first frame control stands before the IDAT, which makes the default image frame 0. The
    // second frame sets offsets, a zero denominator, dispose and blend to values other than the
    // first one's, so mixed-up fields or frames are noticed.
    return ApngMaker()
        .Header(4, 4)
        .AnimationControl(2, 3)
        .FrameControl(4, 4, 0, 0, 1, 100)
        .Data(ApngMaker::Solid(4, 4, kRed))
        .FrameControl(2, 2, 2, 2, 5, 0, 1, 1)
        .FrameData(ApngMaker::Solid(2, 2, kBlue))
        .End()
        .bytes();
}

TEST(ApngSplitting, TwoFramesWithTheirBlocksAndDelays) {
    Apng::File file = Apng::Split(TwoFrames());
    EXPECT_FALSE(file.isPlainPng);
    EXPECT_EQ(file.width, 4u);
    EXPECT_EQ(file.height, 4u);
    EXPECT_EQ(file.numPlays, 3u);
    ASSERT_EQ(file.frames.size(), 2u);

    const auto& first = file.frames[0].control;
    EXPECT_EQ(first.width, 4u);
    EXPECT_EQ(first.xOffset, 0u);
    // 1/100 of a second.
    EXPECT_DOUBLE_EQ(first.delaySeconds(), 0.01);
    const auto& second = file.frames[1].control;
    EXPECT_EQ(second.width, 2u);
    EXPECT_EQ(second.height, 2u);
    EXPECT_EQ(second.xOffset, 2u);
    EXPECT_EQ(second.yOffset, 2u);
    EXPECT_EQ(second.delayNum, 5);
    // The zero is kept as read from the file; only delaySeconds() replaces it by 100, which gives
    // 5/100 = 0.05.
    EXPECT_EQ(second.delayDen, 0);
    EXPECT_DOUBLE_EQ(second.delaySeconds(), 0.05);  // a zero denominator means 1/100
    EXPECT_EQ(second.disposeOp, 1);
    EXPECT_EQ(second.blendOp, 1);

    // Each frame is a PNG of its own block; the default image is the whole canvas.
    PixelImage a = Apng::DecodeFrame(file.frames[0]);
    EXPECT_EQ(a.width, 4);
    // The last column and row, so the frame has to be filled to its far corner.
    EXPECT_EQ(a.at(3, 3), kRed);
    PixelImage b = Apng::DecodeFrame(file.frames[1]);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.at(1, 1), kBlue);
    // The default image is a complete PNG of its own that the ordinary decoder can read.
    auto whole = ImageFiles::Decode(file.defaultImage);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 4);
    EXPECT_EQ(whole->at(0, 0), kRed);
}

TEST(ApngSplitting, PlainPngIsNotAnimated) {
    // The ordinary encoder writes no animation chunks, and Split must accept such a file instead
    // of refusing it.
    auto png = ImageFiles::EncodePng(ApngMaker::Solid(3, 2, kRed));
    Apng::File file = Apng::Split(png);
    EXPECT_TRUE(file.isPlainPng);
    EXPECT_FALSE(file.numPlays);
    EXPECT_TRUE(file.frames.empty());
    EXPECT_EQ(file.width, 3u);
    EXPECT_EQ(file.height, 2u);
    auto image = ImageFiles::Decode(file.defaultImage);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, ApngMaker::Solid(3, 2, kRed).pixels);
}

// A default image that is not part of the animation, then two fdAT frames.
TEST(ApngSplitting, DefaultImageOutsideTheAnimation) {
    // No frame control stands before the IDAT, so the default image is not a frame. The two frame
    // controls and their data are numbered from 0 on, without counting the IDAT.
    auto bytes = ApngMaker()
                     .Header(4, 4)
                     .AnimationControl(2, 0)
                     .Data(ApngMaker::Solid(4, 4, kRed))
                     .FrameControl(4, 4, 0, 0, 1, 10)
                     .FrameData(ApngMaker::Solid(4, 4, kBlue))
                     .FrameControl(1, 1, 3, 0, 1, 10)
                     .FrameData(ApngMaker::Solid(1, 1, kRed))
                     .End()
                     .bytes();
    Apng::File file = Apng::Split(bytes);
    EXPECT_EQ(file.numPlays, 0u);
    ASSERT_EQ(file.frames.size(), 2u);
    // Blue here and red below prove that the list starts with the first fdAT frame and not with
    // the default image.
    EXPECT_EQ(Apng::DecodeFrame(file.frames[0]).at(0, 0), kBlue);
    EXPECT_EQ(ImageFiles::Decode(file.defaultImage)->at(0, 0), kRed);
}

// One crafted file: a label for failures, a function that builds the bytes only when the case is
// run, and a piece of the message that the refusal has to contain.
struct Hostile {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* reason;
};

// Every crafted file is refused before a block could be written outside
// the canvas (the sanitizer build runs these too).
TEST(ApngSplitting, CraftedFilesAreRejected) {
    // The builders capture these by reference, so they must outlive the loop that calls them.
    const auto block = ApngMaker::Solid(2, 2, kBlue);
    const auto canvas = ApngMaker::Solid(4, 4, kRed);
    const std::vector<Hostile> cases = {
        {"x + w past the canvas",
         [&] {
             // x 3 + width 2 = 5, one column past a canvas of width 4.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(2, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .FrameControl(2, 2, 3, 0, 1, 10)
                 .FrameData(block)
                 .End()
                 .bytes();
         },
         "outside the canvas"},
        {"x offset wrapping round 2^32",
         [&] {
             // In 32 bits, 0xFFFFFFFF + 2 wraps round to 1, which would pass a plain test of x +
             // width against 4. The sum has to be formed in a wider type or the test turned into a
             // subtraction.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(2, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .FrameControl(2, 2, 0xFFFFFFFFu, 0, 1, 10)
                 .FrameData(block)
                 .End()
                 .bytes();
         },
         "outside the canvas"},
        {"y offset that goes negative in bottom-up rows",
         [&] {
             // y 3 + height 2 = 5 on a canvas of height 4. Counted from the bottom, the block
             // would start at row 4 - 3 - 2 = -1.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(2, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .FrameControl(2, 2, 0, 3, 1, 10)
                 .FrameData(block)
                 .End()
                 .bytes();
         },
         "outside the canvas"},
        {"100000 frames",
         [&] {
             // The declared count matches the frames really written, so the refusal is due to
             // their number and not to a mismatch.
             ApngMaker m;
             m.Header(4, 4)
                 .AnimationControl(100000, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas);
             // Encoded once and reused, since compressing the same block for each frame would make
             // the test slow.
             const auto payload = ApngMaker::ImageData(block);
             // Starts at 1 because the default image already is the first frame: 1 + 99999 =
             // 100000.
             for (int i = 1; i < 100000; ++i) m.FrameControl(2, 2, 0, 0, 1, 10).FrameData(payload);
             return m.End().bytes();
         },
         "too many frames"},
        {"more frames than declared",
         [&] {
             // One frame is declared, but a second frame control follows.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(1, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .FrameControl(2, 2, 0, 0, 1, 10)
                 .FrameData(block)
                 .End()
                 .bytes();
         },
         "more frames"},
        {"100000 x 100000 canvas",
         [&] {
             // That is 10,000,000,000 pixels, more than 32 bits can count. The frame matches the
             // canvas, so only the size can be the reason; the data behind it is a mere 4x4 image.
             return ApngMaker()
                 .Header(100000, 100000)
                 .AnimationControl(1, 0)
                 .FrameControl(100000, 100000, 0, 0, 1, 10)
                 .Data(canvas)
                 .End()
                 .bytes();
         },
         "too large"},
        {"first frame smaller than the canvas",
         [&] {
             // A frame control before the IDAT makes the default image a frame, and that frame has
             // to span the full 4x4 canvas, not 2x2.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(1, 0)
                 .FrameControl(2, 2, 0, 0, 1, 10)
                 .Data(canvas)
                 .End()
                 .bytes();
         },
         "does not cover"},
        {"frame data out of sequence",
         [&] {
             // The chain returns a reference to a temporary; plain auto copies the maker before
             // that temporary is gone.
             auto m = ApngMaker().Header(4, 4).AnimationControl(2, 0);
             m.FrameControl(4, 4, 0, 0, 1, 10).Data(canvas);
             m.FrameControl(2, 2, 0, 0, 1, 10);
             // The two frame controls used 0 and 1, so 2 is due, but this chunk starts with 7. It
             // is written through Chunk() because FrameData would number it correctly.
             m.Chunk("fdAT", {0, 0, 0, 7, 1, 2, 3});
             return m.End().bytes();
         },
         "out of sequence"},
        {"frame control without animation control",
         [&] {
             // The acTL chunk is left out, so the fcTL has no animation to belong to.
             return ApngMaker()
                 .Header(4, 4)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .End()
                 .bytes();
         },
         "without animation control"},
        {"frame without data",
         [&] {
             // The second frame control is followed directly by IEND, with no fdAT in between.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(2, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(canvas)
                 .FrameControl(2, 2, 0, 0, 1, 10)
                 .End()
                 .bytes();
         },
         "no image data"},
        {"no IEND", [&] { return ApngMaker().Header(4, 4).Data(canvas).bytes(); },
         "ends before IEND"},
        {"first chunk not IHDR",
         [&] { return ApngMaker().Data(canvas).Header(4, 4).End().bytes(); }, "not IHDR"},
        // It would be copied into every one of the frames.
        {"oversized palette",
         [&] {
             // 3000 bytes would be 1000 colours, while a PNG palette holds at most 256, or 768
             // bytes.
             return ApngMaker()
                 .Header(4, 4)
                 .Chunk("PLTE", std::vector<std::uint8_t>(3000, 7))
                 .Data(canvas)
                 .End()
                 .bytes();
         },
         "too long"},
        {"no signature",
         [] {
             // Three bytes, so even reading the eight of a signature would run past the end.
             return std::vector<std::uint8_t>{'P', 'N', 'G'};
         },
         "signature"},
    };
    for (const auto& c : cases) {
        auto bytes = c.make();
        // The message is compared as well: a file refused for some other fault would otherwise
        // hide that the intended check no longer works.
        try {
            Apng::Split(bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.message()).find(c.reason), std::string::npos)
                << c.name << ": " << e.message();
        }
    }
}

TEST(ApngSplitting, DamagedChunksAreRejected) {
    auto good = TwoFrames();
    auto badCrc = good;
    // 8 signature bytes, 4 of length, 4 of type and 13 of data put the CRC at offsets 29 to 32.
    badCrc[30] ^= 0xFF;  // inside IHDR's CRC
    auto longChunk = good;
    // Offset 8 is the high byte of the length, so 13 becomes 0x7F00000D, about 2.1 billion. It
    // still fits a signed 32-bit number, so a test for negative lengths would not catch it.
    longChunk[8] = 0x7F;  // IHDR's length now runs far past the end
    auto cut = good;
    // IEND takes 12 bytes, so 20 fewer also cuts 8 bytes off the fdAT chunk before it.
    cut.resize(good.size() - 20);
    for (const auto& bytes : {badCrc, longChunk, cut})
        EXPECT_THROW(Apng::Split(bytes), FormatException);
}

TEST(ApngSplitting, FrameWhoseDataIsShortOfItsBlockIsRejectedOnDecode) {
    auto bytes = ApngMaker()
                     .Header(4, 4)
                     .AnimationControl(2, 0)
                     .FrameControl(4, 4, 0, 0, 1, 10)
                     .Data(ApngMaker::Solid(4, 4, kRed))
                     .FrameControl(2, 2, 0, 0, 1, 10)
                     .FrameData(ApngMaker::Solid(1, 1, kBlue))  // a 1x1 image in a 2x2 block
                     .End()
                     .bytes();
    // Split accepts the file because its chunks are in order; it does not unpack the frame data.
    Apng::File file = Apng::Split(bytes);
    ASSERT_EQ(file.frames.size(), 2u);
    // One RGBA pixel unpacks to 5 bytes, a filter byte and four channels, while a 2x2 block needs
    // 2 x (1 + 8) = 18.
    EXPECT_THROW(Apng::DecodeFrame(file.frames[1]), FormatException);
}

}  // namespace

namespace {

// Packs raw scanlines as a zlib stream, for images the RGBA encoder cannot supply. The buffer
// first gets the worst-case size; compress() then sets size to the length used, and the rest is
// cut off.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// A palette image: every frame's stream needs the palette and its
// transparency, which only the file's header part carries.
TEST(ApngSplitting, FramesCarryThePaletteOfTheFile) {
    ApngMaker m;
    // Written by hand because Header() makes RGBA files only: 2x1 pixels, 8 bits, colour type 3
    // (palette). Entry 0 is red and entry 1 green. The single tRNS byte gives entry 0 alpha 128;
    // entries without one stay opaque. The image row is a filter byte 0 followed by the indices 0
    // and 1.
    m.Chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 3, 0, 0, 0})
        .Chunk("PLTE", {255, 0, 0, 0, 255, 0})
        .Chunk("tRNS", {128})
        .AnimationControl(1, 0)
        .Chunk("IDAT", Deflate({0, 0, 1}));  // the default image: red, green
    // Comes after the IDAT, so the default image stays outside the animation. This frame is one
    // pixel at x 1 and takes sequence number 0.
    m.FrameControl(1, 1, 1, 0, 1, 10);
    // The first byte is the row's filter type, the second the index.
    auto data = Deflate({0, 0});  // palette index 0
    // Sequence number 1 as four bytes, following the 0 of the frame control above.
    std::vector<std::uint8_t> fdat = {0, 0, 0, 1};
    fdat.insert(fdat.end(), data.begin(), data.end());
    m.Chunk("fdAT", fdat).End();
    Apng::File file = Apng::Split(m.bytes());
    ASSERT_EQ(file.frames.size(), 1u);
    PixelImage frame = Apng::DecodeFrame(file.frames[0]);
    // Red needs the PLTE chunk and alpha 128 the tRNS chunk, so this fails if either is missing
    // from the frame's stream.
    EXPECT_EQ(frame.at(0, 0), Color32(255, 0, 0, 128));
    auto whole = ImageFiles::Decode(file.defaultImage);
    ASSERT_TRUE(whole);
    // Entry 1 has no tRNS byte and so is fully opaque.
    EXPECT_EQ(whole->at(1, 0), Color32(0, 255, 0, 255));
}

}  // namespace

namespace {

Engine::PixelImage Filled(int w, int h, Engine::Color32 c) {
    Engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * std::size_t(h), c);
    return image;
}

}  // namespace

TEST(ApngEncoding, FramesSplitBackWithTheirPixelsDelaysAndPlays) {
    using namespace Engine;
    // Three frames with different colours, alphas and delays, so that a swapped order or a value
    // taken from a neighbour is noticed.
    std::vector<Apng::EncodeFrame> frames;
    frames.push_back({Filled(3, 2, Color32{255, 0, 0, 255}), 1, 10});
    frames.push_back({Filled(3, 2, Color32{0, 255, 0, 128}), 3, 20});
    // A delay of 0/0 has to come back as written, without the denominator being replaced.
    frames.push_back({Filled(3, 2, Color32{0, 0, 255, 255}), 0, 0});
    const auto bytes = Apng::Encode(frames, 2);
    const Apng::File file = Apng::Split(bytes);
    EXPECT_FALSE(file.isPlainPng);
    EXPECT_EQ(file.width, 3u);
    EXPECT_EQ(file.height, 2u);
    EXPECT_EQ(file.numPlays, 2u);
    ASSERT_EQ(file.frames.size(), 3u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PixelImage decoded = Apng::DecodeFrame(file.frames[i]);
        // Compares whole pixels, so the alpha of 128 in the second frame must survive too.
        EXPECT_EQ(decoded.pixels, frames[i].image.pixels) << "frame " << i;
        EXPECT_EQ(file.frames[i].control.delayNum, frames[i].delayNum);
        EXPECT_EQ(file.frames[i].control.delayDen, frames[i].delayDen);
    }
    // Plain readers show the first frame; the same frames give the same bytes.
    EXPECT_EQ(ImageFiles::Decode(bytes)->pixels, frames[0].image.pixels);
    // Encoding is repeatable: nothing that changes between calls may get into the output.
    EXPECT_EQ(Apng::Encode(frames, 2), bytes);
}

TEST(ApngEncoding, NoFramesOrFramesOfDifferentSizesAreRefused) {
    using namespace Engine;
    // With no frames there is no image to take the canvas size from.
    EXPECT_THROW(Apng::Encode({}), ArgumentException);
    std::vector<Apng::EncodeFrame> frames;
    frames.push_back({Filled(2, 2, Color32{1, 2, 3, 255})});
    // Same width but height 3 instead of 2, so a test of the widths alone would let it through.
    frames.push_back({Filled(2, 3, Color32{1, 2, 3, 255})});
    EXPECT_THROW(Apng::Encode(frames), ArgumentException);
}
