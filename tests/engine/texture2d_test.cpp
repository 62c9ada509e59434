/*
 * Checks a CPU-side texture through its public calls: pixels go in as float colours, as 32-bit
 * colours or as a moved-in buffer, and are read back to compare. The cases share one layout, a
 * flat array with the bottom row first, so a pixel's place is y * width + x. Refused input must
 * name the offending parameter and leave the size and pixels as they were. Each test builds its
 * own textures, so none depends on another.
 */
#include "engine/system/texture2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/errors.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;

TEST(Texture2D, PixelArraysRunFromTheBottomRowLeftToRight) {
    Texture2D tex(3, 2);
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_TRUE(tex.isReadable());
    EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(6));  // transparent black

    // Each pixel gets its own red and green, so a swapped row or column shows up. In a 3-wide
    // texture (2, 0) is index 2 and (0, 1) is index 1 * 3 + 0 = 3.
    std::vector<Color32> px;
    for (unsigned char i = 0; i < 6; ++i)
        px.push_back({i, static_cast<unsigned char>(10 * i), 0, 255});
    tex.SetPixels32(px);
    // Index = y * width + x, y = 0 being the bottom row.
    EXPECT_EQ(Color32(tex.GetPixel(2, 0)), px[2]);
    EXPECT_EQ(Color32(tex.GetPixel(0, 1)), px[3]);
    EXPECT_EQ(tex.GetPixels32(), px);
    // Reads outside clamp to the edge, writes outside are dropped.
    EXPECT_EQ(Color32(tex.GetPixel(7, -3)), px[2]);
    // Without a bounds check x = 3 would give index 3, the first pixel of the upper row, so the
    // whole array is compared.
    tex.SetPixel(3, 0, Color::white());
    EXPECT_EQ(tex.GetPixels32(), px);
}

TEST(Texture2D, FloatPixelsAreStoredWithEightBitsPerChannel) {
    Texture2D tex(2, 1, Engine::TextureFormat::ARGB32);
    EXPECT_EQ(tex.format(), Engine::TextureFormat::ARGB32);
    // 0.5 * 255 = 127.5 rounds up to 128, 1.5 clamps to 255 and -1 to 0. The second colour already
    // sits on whole 255ths, so it must come back equal.
    std::vector<Color> in{{0.5f, 1.5f, -1.f, 1.f},
                          {50 / 255.f, 100 / 255.f, 150 / 255.f, 200 / 255.f}};
    tex.SetPixels(in);
    auto out = tex.GetPixels();
    // Clamped to 0..1 and rounded to the nearest 1/255.
    EXPECT_EQ(Color32(out[0]), Color32(128, 255, 0, 255));
    EXPECT_FLOAT_EQ(out[0].r, 128 / 255.f);
    EXPECT_EQ(out[1], in[1]);
}

TEST(Texture2D, ArraysOfTheWrongLengthAreRefused) {
    Texture2D tex(2, 2);
    std::vector<Color> tooShort(3, Color::white());
    try {
        tex.SetPixels(tooShort);
        FAIL() << "no exception";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "colors");
    }
    // Too many pixels are refused as well as too few: five for a 2 by 2 texture.
    EXPECT_THROW(tex.SetPixels32(std::vector<Color32>(5)), Engine::ArgumentException);
    EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(4));  // untouched
}

TEST(Texture2D, SizesOutsideTheLimitsAreRefused) {
    struct Case {
        int w, h;
        const char* param;
    };
    for (Case c : {Case{0, 4, "width"}, Case{4, -1, "height"},
                   Case{Texture2D::kMaxDimension + 1, 4, "width"}}) {
        try {
            Texture2D tex(c.w, c.h);
            // ADD_FAILURE does not leave the test, so the remaining sizes are still tried.
            ADD_FAILURE() << c.w << "x" << c.h << " accepted";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    Texture2D tex(2, 2);
    EXPECT_THROW(tex.Reinitialize(0, 2), Engine::ArgumentOutOfRangeException);
    // The size is checked before anything changes, so the old width survives.
    EXPECT_EQ(tex.width(), 2);
}

TEST(Texture2D, ReinitializeGivesANewEmptySize) {
    Texture2D tex(2, 2, Engine::TextureFormat::ARGB32);
    tex.SetPixels(std::vector<Color>(4, Color::white()));
    tex.Reinitialize(3, 5);
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 5);
    EXPECT_EQ(tex.format(), Engine::TextureFormat::ARGB32);
    // All 3 * 5 = 15 pixels are transparent black; none of the white ones carries over.
    EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(15));
}

TEST(Texture2D, ApplyCountsUploadsAndCanDropReadability) {
    Texture2D tex(1, 1);
    tex.setName("icon");
    tex.Apply();
    EXPECT_EQ(tex.applyCount(), 1);
    // The second argument gives up readability; the call still counts as an upload.
    tex.Apply(false, true);
    EXPECT_EQ(tex.applyCount(), 2);
    EXPECT_FALSE(tex.isReadable());
    try {
        tex.GetPixels();
        FAIL() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_NE(e.message().find("'icon'"), std::string::npos);
    }
    // Writing needs readable pixels just as reading does.
    EXPECT_THROW(tex.SetPixel(0, 0, Color::white()), Engine::InvalidOperationException);
}

}  // namespace

namespace {

// An adopted buffer is the texture's pixels as they stand, bottom row first:
// nothing is filled, turned or copied on the way in.
TEST(Texture2D, AnAdoptedBufferIsThePixelsBottomRowFirst) {
    Engine::PixelBuffer buffer(6);
    // Red holds the index, so (2, 1) must read 1 * 3 + 2 = 5.
    for (unsigned char i = 0; i < 6; ++i) buffer[i] = {i, 0, 0, 255};
    Texture2D tex(3, 2, std::move(buffer), Engine::TextureFormat::ARGB32);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(tex.format(), Engine::TextureFormat::ARGB32);
    EXPECT_EQ(Color32(tex.GetPixel(0, 0)), Color32(0, 0, 0, 255));  // bottom left
    EXPECT_EQ(Color32(tex.GetPixel(2, 1)), Color32(5, 0, 0, 255));  // top right
    // The block starts at x = 1, y = 1 and is 2 wide and 1 high: indices 4 and 5.
    EXPECT_EQ(tex.GetPixels32(1, 1, 2, 1), (std::vector<Color32>{{4, 0, 0, 255}, {5, 0, 0, 255}}));

    // Adopted again at another size.
    Engine::PixelBuffer again(2);
    again[0] = {7, 7, 7, 7};
    again[1] = {8, 8, 8, 8};
    tex.Reinitialize(1, 2, std::move(again));
    EXPECT_EQ(tex.width(), 1);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_EQ(Color32(tex.GetPixel(0, 1)), Color32(8, 8, 8, 8));

    struct Case {
        int width, height;
        std::size_t pixels;
        const char* param;
    };
    // Zero pixels match 0 * 2, so the width must be refused on its own account. The last case has
    // a bad height and a bad count, and the height is reported first.
    const Case refused[] = {{3, 2, 5, "pixels"}, {3, 2, 0, "pixels"}, {0, 2, 0, "width"},
                            {2, Texture2D::kMaxDimension + 1, 4, "height"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.param);
        try {
            Texture2D bad(c.width, c.height, Engine::PixelBuffer(c.pixels));
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ArgumentException& e) {
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    // A refused buffer leaves the texture as it was.
    EXPECT_THROW(tex.Reinitialize(2, 2, Engine::PixelBuffer(3)), Engine::ArgumentException);
    EXPECT_EQ(tex.width(), 1);
    EXPECT_EQ(Color32(tex.GetPixel(0, 0)), Color32(7, 7, 7, 7));
}

}  // namespace
