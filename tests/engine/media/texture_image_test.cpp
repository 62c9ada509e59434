/*
 * Tests a texture's block access and its conversion to and from PNG. Texture rows count from the
 * bottom while image files keep the top row first, so the checks look at both sides of that turn.
 * In the second test the steps share one target texture and depend on their order: it is loaded,
 * then refused two bad loads, and made unreadable last.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/media/image_conversion.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Engine;

TEST(TextureBlocks, BlocksRunFromTheirBottomRowAndStayInside) {
    Texture2D tex(4, 3, TextureFormat::ARGB32);
    EXPECT_EQ(tex.format(), TextureFormat::ARGB32);
    EXPECT_EQ(tex.mipmapCount(), 1);
    const std::vector<Color32> block = {
        {1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    // Entry i of the block lands at (2 + i % 2, 1 + i / 2), so entry 2 goes to (2,2). The block
    // touches the texture's right and top edges, the furthest it can reach.
    tex.SetPixels32(2, 1, 2, 2, block);
    // (2,1) is the block's first pixel, (3,2) its last.
    EXPECT_EQ(Color32(tex.GetPixel(2, 1)).r, 1);
    EXPECT_EQ(Color32(tex.GetPixel(3, 1)).r, 2);
    EXPECT_EQ(Color32(tex.GetPixel(2, 2)).r, 3);
    EXPECT_EQ(Color32(tex.GetPixel(3, 2)).r, 4);
    EXPECT_EQ(tex.GetPixels32(2, 1, 2, 2), block);
    auto asColors = tex.GetPixels(2, 1, 2, 2);
    ASSERT_EQ(asColors.size(), 4u);
    EXPECT_FLOAT_EQ(asColors[3].r, 4 / 255.f);
    tex.SetPixels(0, 0, 1, 1, std::vector<Color>{{1, 1, 1, 1}});
    EXPECT_EQ(Color32(tex.GetPixel(0, 0)), Color32(255, 255, 255, 255));

    struct Bad {
        int x, y, w, h;
        const char* param;
    };
    // A start outside the texture is blamed on x or y; a size that is zero or runs over the edge
    // is blamed on the size. With x = 3 and width 2 the end is 5, past the texture's 4.
    const Bad cases[] = {{-1, 0, 1, 1, "x"},         {4, 0, 1, 1, "x"},
                         {0, 3, 1, 1, "y"},          {3, 0, 2, 1, "blockWidth"},
                         {0, 0, 0, 1, "blockWidth"}, {0, 2, 1, 2, "blockHeight"}};
    for (const auto& c : cases) {
        try {
            tex.GetPixels32(c.x, c.y, c.w, c.h);
            // Reached only when nothing was thrown, which is itself a failure.
            ADD_FAILURE() << c.param;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    try {
        // Three colours for a block that needs four.
        tex.SetPixels32(0, 0, 2, 2, std::vector<Color32>(3));
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "colors");
    }
}

TEST(TextureImages, LoadImageResizesAndEncodeRoundTrips) {
    Texture2D source(3, 2);
    source.SetPixel(0, 0, Color(1, 0, 0, 1));     // bottom left
    source.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top right
    auto png = ImageConversion::EncodeToPNG(source);
    ASSERT_FALSE(png.empty());
    // Files keep the top row first.
    auto decoded = ImageFiles::Decode(png);
    ASSERT_TRUE(decoded);
    // The texture's bottom left pixel is in the last row of the file, y = 1 of two.
    EXPECT_EQ(decoded->at(0, 1), Color32(255, 0, 0, 255));

    // Starts with another size than the PNG's 3 x 2, so the load has to resize it while keeping
    // its format.
    Texture2D target(2, 2, TextureFormat::ARGB32);
    ASSERT_TRUE(ImageConversion::LoadImage(target, png));
    EXPECT_EQ(target.width(), 3);
    EXPECT_EQ(target.height(), 2);
    EXPECT_EQ(target.format(), TextureFormat::ARGB32);
    EXPECT_EQ(target.GetPixels32(), source.GetPixels32());
    // Loading applies the new pixels once, without a call by the test.
    EXPECT_EQ(target.applyCount(), 1);

    // Rows come out bottom first whatever the height, the middle row of an
    // odd one included.
    for (int height : {1, 3, 4}) {
        SCOPED_TRACE(height);
        // Each row gets its own red and blue, so two rows swapped or one left unturned would show.
        // At height 3 the middle row must stay in place; at height 1 there is nothing to swap.
        Texture2D rows(2, height);
        for (int y = 0; y < height; ++y)
            rows.SetPixel(1, y, Color(float(y + 1) / 8.f, 0, 1.f - float(y) / 8.f, 1));
        Texture2D loaded(1, 1);
        ASSERT_TRUE(ImageConversion::LoadImage(loaded, ImageConversion::EncodeToPNG(rows)));
        EXPECT_EQ(loaded.GetPixels32(), rows.GetPixels32());
    }

    TestSupport::LogCapture log;
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(ImageConversion::LoadImage(target, junk));
    EXPECT_FALSE(ImageConversion::LoadImage(target, png, false, 2));  // past the cap
    EXPECT_EQ(target.width(), 3);                                     // unchanged
    // The last argument makes the texture unreadable, so this load comes after the checks that
    // still use the target's pixels.
    ASSERT_TRUE(ImageConversion::LoadImage(target, png, true));
    EXPECT_FALSE(target.isReadable());
    EXPECT_THROW(ImageConversion::EncodeToPNG(target), InvalidOperationException);
}

}  // namespace
