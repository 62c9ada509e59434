/*
 * Checks texture resizing by nearest and by bilinear sampling, and the creation of plain and
 * checkered textures. Source pictures carry their coordinates or a gradient in the colours, so a
 * pixel taken from the wrong place shows up as a wrong value. ScalePixels works on plain arrays,
 * while PerformScale changes a texture and returns which thread handled which band of rows. The
 * threaded paths are judged by comparing their pixels with a single-threaded run.
 */
#include "framework/foundation/scene/texture_scale.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/system/texture2d.h"
#include "framework/foundation/scene/texture_extensions.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;
using Tavrix::TextureExtensions;
using Tavrix::TextureScale;

// A texture whose pixel (x, y) holds red = x and green = y, so a result tells
// which source pixel it came from.
std::unique_ptr<Texture2D> CoordinateTexture(int w, int h) {
    auto tex = std::make_unique<Texture2D>(w, h);
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back({static_cast<unsigned char>(x), static_cast<unsigned char>(y), 0, 255});
    // The pixels are listed row by row with x running fastest, so pixel (x, y) is at index y * w +
    // x. Each coordinate is stored in one byte and stays distinct only up to 255.
    tex->SetPixels32(px);
    return tex;
}

// Reads each pixel back as the (x, y) pair of the source pixel it was taken from.
std::vector<std::pair<int, int>> Sources(const Texture2D& tex) {
    std::vector<std::pair<int, int>> out;
    for (Color32 c : tex.GetPixels32()) out.emplace_back(c.r, c.g);
    return out;
}

// A gradient in every channel, so any misplaced row or column shows.
std::vector<Color> Gradient(int w, int h) {
    // Red and green rise evenly, while blue follows a remainder pattern that breaks this
    // regularity.
    std::vector<Color> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back({x / float(w), y / float(h), (x * 7 + y * 3) % 11 / 11.f, 1});
    return px;
}

TEST(TextureScale, PointPicksNearestSourcePixels) {
    auto tex = CoordinateTexture(4, 4);
    TextureScale::Point(*tex, 2, 2);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    // The ratio is 4 / 2 = 2, so target positions 0 and 1 read source positions 0 and 2.
    EXPECT_EQ(Sources(*tex), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    EXPECT_EQ(tex->applyCount(), 1);  // uploaded

    auto up = CoordinateTexture(2, 2);
    TextureScale::Point(*up, 4, 4);
    std::vector<std::pair<int, int>> blocks;
    // Enlarging has a ratio of 0.5, and integer division by 2 repeats each source pixel in a 2 by
    // 2 block.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) blocks.emplace_back(x / 2, y / 2);
    EXPECT_EQ(Sources(*up), blocks);
}

TEST(TextureScale, BilinearInterpolatesBetweenNeighbours) {
    // Two rows of 0, 1, 2 (one channel shown) to four columns: ratio 0.5.
    std::vector<Color> src;
    for (int y = 0; y < 2; ++y)
        for (float v : {0.f, 1.f, 2.f}) src.push_back({v, 0, 0, 1});
    auto out = TextureScale::ScalePixels(src, 3, 2, 4, 2, true, false);
    ASSERT_EQ(out.size(), 8u);
    // The horizontal ratio is (3 - 1) / 4 = 0.5, so column 3 samples at 1.5 and the last source
    // value of 2 is approached but not reached. The rows are equal, so the vertical ratio has no
    // influence.
    const float expected[] = {0, 0.5f, 1, 1.5f};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(out[y * 4 + x].r, expected[x]) << x << "," << y;

    // The same through a texture, with values its 8-bit channels hold exactly.
    Texture2D tex(3, 2);
    std::vector<Color32> px;
    for (int y = 0; y < 2; ++y)
        for (unsigned char v : {0, 100, 200}) px.push_back({v, 0, 0, 255});
    tex.SetPixels32(px);
    TextureScale::Bilinear(tex, 4, 2);
    std::vector<int> reds;
    for (Color32 c : tex.GetPixels32()) reds.push_back(c.r);
    EXPECT_EQ(reds, (std::vector<int>{0, 50, 100, 150, 0, 50, 100, 150}));
}

TEST(TextureScale, BilinearOfASinglePixelRowOrColumnStaysInside) {
    // One column of 0.1, 0.5, 0.9 to four columns: each row is constant across
    // x (the missing right neighbour is the column itself) and follows the
    // column bilinearly along y with ratio 2/3.
    std::vector<Color> column{{0.1f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.9f, 0, 0, 1}};
    // Row 1 samples at 2/3, between the first two values. Row 2 samples at 4/3, which is 1/3 of
    // the way from the second to the third.
    const float along[] = {0.1f, 0.1f + 0.4f * (2 / 3.f), 0.5f + 0.4f * (1 / 3.f)};
    auto wide = TextureScale::ScalePixels(column, 1, 3, 4, 3, true, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(wide[y * 4 + x].r, along[y], 1e-6f) << x << "," << y;
    // The same values as one row, scaled to three rows: each column is constant.
    auto tall = TextureScale::ScalePixels(column, 3, 1, 3, 3, true, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_NEAR(tall[y * 3 + x].r, along[x], 1e-6f) << x << "," << y;
    // A single pixel fills the whole target.
    std::vector<Color> one{{0.25f, 0.5f, 0.75f, 1}};
    // The pixel has no neighbour in either direction, so it must be blended with itself.
    for (const Color& c : TextureScale::ScalePixels(one, 1, 1, 3, 2, true, false))
        EXPECT_EQ(c, one[0]);
}

TEST(TextureScale, SizesBelowOneBecomeOne) {
    struct Case {
        int w, h;
    };
    // Each size is raised on its own: (-3, 2) becomes 1 by 2.
    for (Case c : {Case{0, 0}, Case{-3, 2}, Case{2, 0}}) {
        for (bool bilinear : {false, true}) {
            auto tex = CoordinateTexture(4, 4);
            TextureScale::PerformScale(*tex, c.w, c.h, bilinear, false);
            EXPECT_EQ(tex->width(), std::max(c.w, 1));
            EXPECT_EQ(tex->height(), std::max(c.h, 1));
        }
    }
    auto tex = CoordinateTexture(4, 4);
    // The size is refused before the texture is touched, so it keeps its width of 4.
    EXPECT_THROW(TextureScale::Point(*tex, Texture2D::kMaxDimension + 1, 2),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(tex->width(), 4);
}

TEST(TextureScale, ThreadedScaleRunsTheBandsOnWorkersAndTheRemainderOnTheCaller) {
    using Band = TextureScale::ThreadData;
    // Each band is a half-open range of rows. 10 / 4 gives 2 rows per band and the last one also
    // takes the remainder, rows 6 to 9. With fewer rows than workers, the number of bands drops to
    // the number of rows.
    EXPECT_EQ(TextureScale::Bands(10, 4), (std::vector<Band>{{0, 2}, {2, 4}, {4, 6}, {6, 10}}));
    EXPECT_EQ(TextureScale::Bands(3, 8), (std::vector<Band>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(TextureScale::Bands(1, 4), (std::vector<Band>{{0, 1}}));

    for (bool bilinear : {false, true}) {
        auto threaded = std::make_unique<Texture2D>(7, 5);
        threaded->SetPixels(Gradient(7, 5));
        auto single = std::make_unique<Texture2D>(7, 5);
        single->SetPixels(Gradient(7, 5));

        auto runs = TextureScale::PerformScale(*threaded, 6, 10, bilinear, true, 4);
        // Stops the test here on a wrong count, because the lines below index the records.
        ASSERT_EQ(runs.size(), 4u);
        std::set<std::thread::id> workers;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(runs[i].band, Band(2 * i, 2 * i + 2));
            EXPECT_NE(runs[i].thread, std::this_thread::get_id());
            workers.insert(runs[i].thread);
        }
        // Three distinct ids show that no two of the first bands ran on the same thread.
        EXPECT_EQ(workers.size(), 3u);
        EXPECT_EQ(runs[3].band, Band(6, 10));
        EXPECT_EQ(runs[3].thread, std::this_thread::get_id());

        // Splitting into bands does not change a single pixel.
        auto one = TextureScale::PerformScale(*single, 6, 10, bilinear, false, 4);
        ASSERT_EQ(one.size(), 1u);
        // The comparison is made on the stored 8-bit channels.
        EXPECT_EQ(threaded->GetPixels32(), single->GetPixels32());
    }
}

TEST(TextureScale, ThreadedScaleOfOneRowStartsNoThread) {
    auto tex = CoordinateTexture(4, 4);
    // Threads are requested, but a target one row high makes a single band, which the calling
    // thread runs itself.
    auto runs = TextureScale::PerformScale(*tex, 3, 1, false, true, 4);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].band, TextureScale::ThreadData(0, 1));
    EXPECT_EQ(runs[0].thread, std::this_thread::get_id());
}

TEST(TextureScale, ScalesRunningAtOnceDoNotShareState) {
    // Each thread runs its own threaded scale of a different picture; the
    // results must match the same scales run one after the other.
    const auto a = Gradient(64, 48), b = Gradient(33, 17);
    // The expected pixels come from unthreaded scales finished before either thread starts.
    const auto expectA = TextureScale::ScalePixels(a, 64, 48, 31, 40, true, false);
    const auto expectB = TextureScale::ScalePixels(b, 33, 17, 50, 9, false, false);
    std::vector<Color> gotA, gotB;
    std::thread ta([&] {
        // The scale is repeated so that the two threads have many chances to overlap. Each thread
        // writes only its own result and both only read the sources, so no lock is needed.
        for (int i = 0; i < 20; ++i)
            gotA = TextureScale::ScalePixels(a, 64, 48, 31, 40, true, true, 3);
    });
    std::thread tb([&] {
        for (int i = 0; i < 20; ++i)
            gotB = TextureScale::ScalePixels(b, 33, 17, 50, 9, false, true, 3);
    });
    // Both threads must end before the results are read.
    ta.join();
    tb.join();
    EXPECT_EQ(gotA, expectA);
    EXPECT_EQ(gotB, expectB);
}

TEST(TextureScale, UnreadableTextureIsRefusedAndKept) {
    auto tex = CoordinateTexture(4, 4);
    // The second argument gives up the readable copy of the pixels, which scaling needs as its
    // source.
    tex->Apply(false, true);
    EXPECT_THROW(TextureScale::Point(*tex, 2, 2), Engine::InvalidOperationException);
    EXPECT_EQ(tex->width(), 4);
}

TEST(TextureExtensions, ColorTextureIsOneUploadedColour) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    auto tex = TextureExtensions::GetColorTexture(5, 3, c);
    EXPECT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->height(), 3);
    EXPECT_EQ(tex->format(), Engine::TextureFormat::ARGB32);
    EXPECT_EQ(tex->mipmapCount(), 1);
    EXPECT_EQ(tex->applyCount(), 1);
    // 5 * 3 gives 15 pixels, each equal to the colour after conversion to bytes.
    EXPECT_EQ(tex->GetPixels32(), std::vector<Color32>(15, Color32(c)));
}

TEST(TextureExtensions, SizeAndCellChecksNameTheirParameter) {
    struct Case {
        int w, h, columns, rows;
        const char* param;
        const char* message;
    };
    const Color k = Color::white();
    // The cases fix the order of the checks: width, height, columns, rows. The third case breaks
    // all four and must name the width, and the fourth breaks both cell counts and must name the
    // columns.
    for (Case c : {Case{0, 4, 1, 1, "width", "value bellow valid minimum"},
                   Case{5, -1, 1, 1, "height", "value bellow valid minimum"},
                   Case{0, -1, 0, 0, "width", "value bellow valid minimum"},
                   Case{4, 4, 0, 0, "columns", "value can't be less than 1"},
                   Case{4, 4, 2, -3, "rows", "value can't be less than 1"}}) {
        try {
            TextureExtensions::GetCheckerTexture(c.w, c.h, c.columns, c.rows, k, k);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.param << " not raised";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), c.param);
            EXPECT_EQ(e.message(), c.message);
        }
    }
    for (Case c : {Case{0, 4, 1, 1, "width", ""}, Case{5, -1, 1, 1, "height", ""}}) {
        try {
            TextureExtensions::GetColorTexture(c.w, c.h, k);
            ADD_FAILURE() << c.param << " not raised";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.paramName(), c.param);
            EXPECT_EQ(e.message(), "value bellow valid minimum");
        }
    }
}

TEST(TextureExtensions, CheckerCellsAlternate) {
    const Color a = Color::black(), b = Color::white();
    // Turns a texture into one string per row, starting at y = 0, with 1 for the first colour and
    // 2 for the other.
    auto rowsOf = [&](const Texture2D& tex) {
        std::vector<std::string> rows;
        for (int y = 0; y < tex.height(); ++y) {
            std::string row;
            for (int x = 0; x < tex.width(); ++x) row += tex.GetPixel(x, y) == a ? '1' : '2';
            rows.push_back(row);
        }
        return rows;
    };
    EXPECT_EQ(rowsOf(*TextureExtensions::GetCheckerTexture(3, 2, 3, 2, a, b)),
              (std::vector<std::string>{"121", "212"}));
    EXPECT_EQ(rowsOf(*TextureExtensions::GetCheckerTexture(4, 4, 2, 2, a, b)),
              (std::vector<std::string>{"1122", "1122", "2211", "2211"}));
    // A partial cell at the right and top takes the next cell's colour; more
    // cells than pixels make one-pixel cells.
    EXPECT_EQ(rowsOf(*TextureExtensions::GetCheckerTexture(5, 3, 2, 2, a, b)),
              (std::vector<std::string>{"11221", "22112", "11221"}));
    // 2 / 9 and 1 / 9 are both 0 in integer division, so the cell size has to be raised to 1.
    EXPECT_EQ(rowsOf(*TextureExtensions::GetCheckerTexture(2, 1, 9, 9, a, b)),
              (std::vector<std::string>{"12"}));
}

}  // namespace
