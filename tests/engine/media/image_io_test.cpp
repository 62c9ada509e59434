/*
 * Tests decoding and encoding of PNG and JPEG images by building files in memory and comparing the
 * pixels that come back. WritePng produces PNGs of many layouts with libpng; the same bytes then
 * go to SimplifiedRead, which gives the expected pixels, and to the engine's two decoders, one top
 * row first and one bottom row first. Refusals are tested with caps, cut files and altered bytes.
 * Where log entries are counted, the capture is opened after the inputs are made and the expected
 * count covers the calls that follow it.
 */
#include "engine/media/image_io.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/engine/media/jpeg_maker.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

// The factors are widened before they are multiplied, so the pixel count is not limited by the
// range of int.
PixelImage Solid(int w, int h, Color32 c) {
    PixelImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * std::size_t(h), c);
    return image;
}

using MediaTest::MakeJpeg;

TEST(ImageDecoding, JpegDecodesOpaqueWithItsSize) {
    auto bytes = MakeJpeg(16, 8, 200, 40, 10);
    auto image = ImageFiles::Decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    Color32 p = image->at(5, 3);
    // The colour passes through lossy compression, hence the tolerance. Alpha is compared exactly,
    // because JPEG stores none and the decoder has to fill in 255.
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 40, 3);
    EXPECT_NEAR(p.b, 10, 3);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageDecoding, EncodedPngDecodesToTheSamePixels) {
    PixelImage image = Solid(3, 2, {1, 2, 3, 4});
    // One pixel that differs from the rest makes a wrong pixel order visible. The others have
    // alpha 4 with colours 1, 2, 3, which would not survive being multiplied by alpha and divided
    // again.
    image.pixels[0] = {255, 0, 0, 255};
    auto png = ImageFiles::EncodePng(image);
    ASSERT_FALSE(png.empty());
    auto back = ImageFiles::Decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);

    TestSupport::LogCapture log;
    EXPECT_TRUE(ImageFiles::EncodePng(PixelImage{}).empty());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

// The cap is checked against the header, before pixel memory is taken.
TEST(ImageDecoding, ImagesPastTheCapAreRefused) {
    auto png = ImageFiles::EncodePng(Solid(40, 10, {9, 9, 9, 255}));
    auto jpeg = MakeJpeg(40, 10, 1, 2, 3);
    TestSupport::LogCapture log;
    // The cap limits a side, not the pixel count, and is inclusive: a 40 x 10 image fails at 39
    // and passes at 40, although it has 400 pixels.
    EXPECT_FALSE(ImageFiles::Decode(png, 39));
    EXPECT_FALSE(ImageFiles::Decode(jpeg, 39));
    EXPECT_TRUE(ImageFiles::Decode(png, 40));
    EXPECT_TRUE(ImageFiles::Decode(jpeg, 40));
    // One warning for each of the two refusals; the two decodes at cap 40 must not add another.
    EXPECT_EQ(log.Count(LogType::Warning, "too large"), 2u);

    // A header claiming 100000 x 100000 (its CRC patched to match) is
    // refused under the default cap.
    auto huge = png;
    // PNG integers are stored with the high byte first: 100000 is written as 00 01 86 A0.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
    };
    // The file starts with an 8-byte signature, a 4-byte chunk length and the 4 letters "IHDR", so
    // the width sits at 16 and the height at 20.
    put32(16, 100000);
    put32(20, 100000);
    std::uint32_t crc = 0xFFFFFFFFu;
    // A chunk's CRC covers its type and data but not its length: bytes 12 to 28, which are 4
    // letters and 13 bytes of header. Without a matching CRC the file would be refused as damaged,
    // and the size check would not be what is tested.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= huge[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    EXPECT_FALSE(ImageFiles::Decode(huge));
}

TEST(ImageDecoding, DamagedOrUnknownDataIsReportedNotDecoded) {
    auto jpeg = MakeJpeg(8, 8, 1, 2, 3);
    // Twenty bytes hold the start marker (2) and libjpeg's JFIF segment (18), so the file ends
    // before any image size is given.
    std::vector<std::uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
    auto png = ImageFiles::EncodePng(Solid(4, 4, {1, 1, 1, 1}));
    // The signature and the IHDR chunk take 33 bytes, so this PNG still has a full header and
    // breaks off 7 bytes into the next chunk.
    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + 40);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, truncatedJpeg, truncatedPng};
    TestSupport::LogCapture log;
    for (const auto& bytes : cases) EXPECT_FALSE(ImageFiles::Decode(bytes)) << bytes.size();
    // Each input must log exactly one warning, the empty one included.
    EXPECT_EQ(log.Count(LogType::Warning), cases.size());
}

// A PNG of any layout, written with libpng's own writer: `samples` holds
// each row's samples packed at the bit depth.
struct PngLayout {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparentColour = false;  // a tRNS chunk
    double gamma = 0;                // a gAMA chunk when not 0
    bool srgb = false;               // an sRGB chunk
};

// libpng calls this for each piece of output. The io pointer is the vector given to
// png_set_write_fn, which has to outlive the writing.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Returns an empty vector when libpng reports an error, so callers check for that before using the
// bytes.
std::vector<std::uint8_t> WritePng(const PngLayout& layout, int w, int h) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's default error handler jumps back to this point instead of returning, so it has to
    // be set before the calls below that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // The three channels step differently, so a wrong index shows up as a wrong colour: entry 5 is
    // (80, 210, 9), as 5 * 53 = 265 wraps to 9.
    for (int i = 0; i < 16; ++i)
        palette.push_back({png_byte(i * 16), png_byte(255 - i * 9), png_byte((i * 53) & 255)});
    // A palette may not hold more colours than its bit depth can index: 2 at depth 1, 16 at depth
    // 4. Depth 8 would allow 256 but is held to the 16 made above.
    const int entries = std::min(16, 1 << layout.bitDepth);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), entries);
    if (layout.transparentColour) {
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
            // Only the first entries get an alpha; PNG treats palette entries beyond the tRNS list
            // as opaque.
            png_byte alpha[4] = {0, 80, 160, 240};
            png_set_tRNS(png, info, alpha, std::min(4, entries), nullptr);
        } else {
            // Gray images use the gray field and RGB images the other three, so one key serves
            // both.
            png_color_16 key{};
            key.gray = 1;
            key.red = 3, key.green = 5, key.blue = 7;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    if (layout.gamma > 0) png_set_gAMA(png, info, layout.gamma);
    if (layout.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Writes the header and the chunks set so far, so palette, transparency and gamma must all be
    // set before this call.
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // Rounded up to whole bytes: 13 pixels of 1 bit need 2 bytes, 13 RGBA pixels of 16 bits need
    // 104.
    const std::size_t rowBytes = (std::size_t(w) * channels * layout.bitDepth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y].resize(rowBytes);
        // The sum wraps to a byte and varies along both axes, so shifted or swapped rows would
        // differ: x = 3, y = 1 gives 111 + 11 + 9 = 131.
        for (std::size_t x = 0; x < rowBytes; ++x) rows[y][x] = png_byte(x * 37 + y * 11 + x * x);
    }
    // Palette indices stay inside the palette.
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE && layout.bitDepth == 8)
        for (auto& row : rows)
            for (auto& index : row) index &= 15;
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Given all rows at once, libpng makes the Adam7 passes itself, so interlaced layouts need no
    // code of their own here.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What libpng's simplified reader makes of the file, as RGBA rows top first.
std::vector<Color32> SimplifiedRead(const std::vector<std::uint8_t>& bytes) {
    // The simplified API needs the structure zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(std::size_t(image.width) * image.height);
    // A stride of 0 means tightly packed rows, top row first. The pixels are written straight into
    // the Color32 array, which relies on that type being four bytes in the order r, g, b, a.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

// Every layout decodes to the bytes libpng's simplified reader gives, top
// down and bottom up: the common ones through the plain reader, the others
// (16 bits, a gamma of their own) through the simplified one.
TEST(ImageDecoding, EveryPngLayoutDecodesAsLibpngsSimplifiedReaderDoes) {
    const PngLayout layouts[] = {
        {"gray 1", PNG_COLOR_TYPE_GRAY, 1},
        {"gray 2", PNG_COLOR_TYPE_GRAY, 2},
        {"gray 4", PNG_COLOR_TYPE_GRAY, 4},
        {"gray 8", PNG_COLOR_TYPE_GRAY, 8},
        {"gray 8 with a transparent colour", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"gray and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb 8 with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"rgba 8 in sRGB", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 0.45455, true},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 8 with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette 4 interlaced with alpha", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"gray 16", PNG_COLOR_TYPE_GRAY, 16},
        {"rgb 8 with a gamma of its own", PNG_COLOR_TYPE_RGB, 8, false, false, 1.0},
        {"rgba 8 with a gamma of its own", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 0.8},
    };
    for (const PngLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A width of 13 leaves the last byte of a row partly used at 1, 2 and 4 bits, so the
        // decoder must stop in the middle of a byte.
        const auto bytes = WritePng(layout, 13, 7);
        ASSERT_FALSE(bytes.empty());
        const std::vector<Color32> expected = SimplifiedRead(bytes);
        // Also catches a failed SimplifiedRead, which returns an empty vector.
        ASSERT_EQ(expected.size(), 13u * 7u);
        const auto decoded = ImageFiles::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 13);
        EXPECT_EQ(decoded->height, 7);
        EXPECT_EQ(decoded->pixels, expected);
        const auto bottomUp = ImageFiles::DecodeBottomUp(bytes, 64);
        ASSERT_TRUE(bottomUp);
        // File row y belongs in buffer row 6 - y: the top row starts at index 78 and the last one
        // at 0.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(bottomUp->pixels.data()[std::size_t(6 - y) * 13 + std::size_t(x)],
                          expected[std::size_t(y) * 13 + std::size_t(x)])
                    << x << ", " << y;
    }
}

// Damage past the header: a broken image chunk is refused with a warning,
// the cap is checked before anything is decoded.
TEST(ImageDecoding, APlainPngWithDamagedImageDataIsRefused) {
    auto bytes = WritePng({"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 13, 7);
    ASSERT_FALSE(bytes.empty());
    // The IDAT chunk's data, with its CRC left as it was.
    const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    // The search must have succeeded before the iterator is used. The "- 1" in it drops the
    // literal's closing zero, which is not in the file.
    ASSERT_NE(idat, bytes.end());
    // idat points at the letter I, so the data starts at idat[4]. Two bytes of zlib header come
    // first, and idat[6] is the first byte of compressed data; changing it also makes the chunk's
    // CRC wrong.
    idat[6] ^= 0x55;
    TestSupport::LogCapture log;
    EXPECT_FALSE(ImageFiles::Decode(bytes));
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(bytes, 64));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

}  // namespace

// Decoded for a texture, the rows come bottom row first, written there by
// the decoder itself: each is the top-down decode's row turned over, and a
// texture adopting the buffer shows the file's top row as its last.
TEST(ImageDecoding, DecodedForATextureTheRowsRunFromTheBottom) {
    // The upper half is opaque red and the lower half blue, so a missed turn is plain to see.
    // Alpha runs from 100 to 107 along the lower rows, which in the PNG also shows a row reversed
    // from left to right.
    PixelImage picture;
    picture.width = 8;
    picture.height = 16;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(y < 8 ? Color32{250, 20, 20, 255}
                                           : Color32{20, 20, 250, std::uint8_t(100 + x)});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {{"PNG", ImageFiles::EncodePng(picture)},
                          {"JPEG", ImageFiles::EncodeJpeg(picture, 95)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bottom-up result is compared with the top-down decode of the same bytes rather than
        // with the picture, because the JPEG neither keeps the exact colours nor the alpha.
        auto topDown = ImageFiles::Decode(c.bytes);
        auto bottomUp = ImageFiles::DecodeBottomUp(c.bytes);
        ASSERT_TRUE(topDown && bottomUp);
        ASSERT_EQ(bottomUp->width, 8);
        ASSERT_EQ(bottomUp->height, 16);
        ASSERT_EQ(bottomUp->pixels.size(), topDown->pixels.size());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(bottomUp->pixels[std::size_t(15 - y) * 8 + std::size_t(x)],
                          topDown->at(x, y))
                    << x << "," << y;
        // The buffer is moved into the texture, so bottomUp's pixels must not be used after this.
        // Texture rows count from the bottom, which makes y = 15 the top row.
        Texture2D texture(8, 16, std::move(bottomUp->pixels));
        const Color32 top = texture.GetPixel(3, 15), bottom = texture.GetPixel(3, 0);
        EXPECT_GT(top.r, 200);
        EXPECT_LT(top.b, 60);
        EXPECT_GT(bottom.b, 200);
        EXPECT_LT(bottom.r, 60);
    }
    TestSupport::LogCapture log;
    auto png = ImageFiles::EncodePng(picture);
    // The width of 8 fits under 15 but the height of 16 does not, so the cap holds for the height
    // too.
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(png, 15)) << "past the cap";
    png.resize(png.size() / 2);
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(png)) << "cut short";
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ImageFiles::DecodeBottomUp({}));
}
