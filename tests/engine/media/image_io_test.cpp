#include "engine/media/image_io.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/media/jpeg_maker.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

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
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 40, 3);
    EXPECT_NEAR(p.b, 10, 3);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageDecoding, EncodedPngDecodesToTheSamePixels) {
    PixelImage image = Solid(3, 2, {1, 2, 3, 4});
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
    EXPECT_FALSE(ImageFiles::Decode(png, 39));
    EXPECT_FALSE(ImageFiles::Decode(jpeg, 39));
    EXPECT_TRUE(ImageFiles::Decode(png, 40));
    EXPECT_TRUE(ImageFiles::Decode(jpeg, 40));
    EXPECT_EQ(log.Count(LogType::Warning, "too large"), 2u);

    // A header claiming 100000 x 100000 (its CRC patched to match) is
    // refused under the default cap.
    auto huge = png;
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
    };
    put32(16, 100000);
    put32(20, 100000);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= huge[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    EXPECT_FALSE(ImageFiles::Decode(huge));
}

TEST(ImageDecoding, DamagedOrUnknownDataIsReportedNotDecoded) {
    auto jpeg = MakeJpeg(8, 8, 1, 2, 3);
    std::vector<std::uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
    auto png = ImageFiles::EncodePng(Solid(4, 4, {1, 1, 1, 1}));
    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + 40);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, truncatedJpeg, truncatedPng};
    TestSupport::LogCapture log;
    for (const auto& bytes : cases) EXPECT_FALSE(ImageFiles::Decode(bytes)) << bytes.size();
    EXPECT_EQ(log.Count(LogType::Warning), cases.size());
}

}  // namespace

// Decoded for a texture, the rows come bottom row first, written there by
// the decoder itself: each is the top-down decode's row turned over, and a
// texture adopting the buffer shows the file's top row as its last.
TEST(ImageDecoding, DecodedForATextureTheRowsRunFromTheBottom) {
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
        Texture2D texture(8, 16, std::move(bottomUp->pixels));
        const Color32 top = texture.GetPixel(3, 15), bottom = texture.GetPixel(3, 0);
        EXPECT_GT(top.r, 200);
        EXPECT_LT(top.b, 60);
        EXPECT_GT(bottom.b, 200);
        EXPECT_LT(bottom.r, 60);
    }
    TestSupport::LogCapture log;
    auto png = ImageFiles::EncodePng(picture);
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(png, 15)) << "past the cap";
    png.resize(png.size() / 2);
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(png)) << "cut short";
    EXPECT_FALSE(ImageFiles::DecodeBottomUp(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ImageFiles::DecodeBottomUp({}));
}
