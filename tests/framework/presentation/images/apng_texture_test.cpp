/*
 * Checks how the player reads an APNG's timing, composes its frames and steps through them. Files
 * are built in memory from plain coloured blocks, so the expected pixels and delays are known.
 * Several tests run once with the frames composed in the constructor and once with frames composed
 * on demand, as both must agree. Update moves the index and CurrentTexture hands out the picture
 * for it, so the order of the two calls decides what a test sees.
 */
#include "framework/presentation/images/apng_texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/errors.h"
#include "tests/framework/presentation/images/image_samples.h"
#include "tests/support/log_capture.h"

namespace {

using namespace ImageTests;
using Engine::Color32;
using Engine::LogType;
using Tavrix::APNGTexture;

const Color32 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

// x and y are offsets from the top left, as the file stores them. By default the frame stays on
// the canvas (dispose 0) and overwrites pixels, alpha included (blend 0). FrameSpec sets the
// delay, and tests that step by 0.1 s depend on it.
FrameSpec Block(int w, int h, Color32 c, std::uint32_t x, std::uint32_t y, std::uint8_t dispose = 0,
                std::uint8_t blend = 0) {
    FrameSpec f;
    f.image = ApngMaker::Solid(w, h, c);
    f.x = x;
    f.y = y;
    f.dispose = dispose;
    f.blend = blend;
    return f;
}

TEST(APNGTexturePlayer, ReadsDelaysPlayCountAndCanvas) {
    struct Delay {
        std::uint16_t num, den;
        double seconds;
    };
    // A denominator of 0 counts as 100, so 5/0 reads as 5/100 = 0.05 s, and 0/0 is a delay of 0
    // rather than a division by zero.
    const std::vector<Delay> delays = {{5, 0, 0.05}, {1, 10, 0.1}, {0, 0, 0}, {3, 1, 3}};
    std::vector<FrameSpec> frames;
    for (const auto& d : delays) {
        FrameSpec f = Block(6, 3, kRed, 0, 0);
        f.delayNum = d.num;
        f.delayDen = d.den;
        frames.push_back(f);
    }
    const auto bytes = Animation(6, 3, 7, frames);
    for (bool prerender : {true, false}) {
        APNGTexture player(bytes, prerender);
        EXPECT_FALSE(player.isSimplePng());
        EXPECT_EQ(player.LoopCount(), 7u);
        EXPECT_EQ(player.data(), bytes);
        ASSERT_EQ(player.frames().size(), delays.size());
        for (std::size_t i = 0; i < delays.size(); ++i) {
            EXPECT_DOUBLE_EQ(player.frames()[i].delayTime, delays[i].seconds) << i;
            // Composed now, or kept to be composed on first show.
            EXPECT_EQ(bool(player.frames()[i].texture), prerender) << i;
            EXPECT_EQ(player.frames()[i].frame.has_value(), !prerender) << i;
        }
        const auto& canvas = player.outputBuffer();
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->width(), 6);
        EXPECT_EQ(canvas->height(), 3);
        EXPECT_EQ(canvas->format(), player.defaultTexture()->format());
        EXPECT_EQ(player.defaultTexture()->format(), Engine::TextureFormat::ARGB32);
        EXPECT_TRUE(AllOf(*player.defaultTexture(), kRed));
    }
}

TEST(APNGTexturePlayer, PlainPngHasOnlyItsDefaultImage) {
    const auto bytes = PlainPng(3, 2, kGreen);
    APNGTexture player(bytes, true);
    EXPECT_TRUE(player.isSimplePng());
    EXPECT_TRUE(player.frames().empty());
    EXPECT_FALSE(player.outputBuffer());
    EXPECT_EQ(player.LoopCount(), 0u);
    ASSERT_TRUE(player.CurrentTexture());
    EXPECT_EQ(player.CurrentTexture(), player.defaultTexture());
    EXPECT_EQ(player.CurrentTexture()->width(), 3);
    EXPECT_TRUE(AllOf(*player.CurrentTexture(), kGreen));
    EXPECT_FALSE(player.Update(10));
}

TEST(APNGTexturePlayer, BytesThatAreNoPngReachTheCaller) {
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The bytes are parsed in the constructor whatever the prerender flag says, so a lazy player
    // refuses them just as early, an empty vector included.
    EXPECT_THROW(APNGTexture(garbage, true), Engine::FormatException);
    EXPECT_THROW(APNGTexture(std::vector<std::uint8_t>{}, false), Engine::FormatException);
}

// A 4 x 100 white canvas and one block; rows in the texture count from the
// bottom, so a block at file row yOffset of height h covers texture rows
// 100 - yOffset - h up to 100 - yOffset - 1.
TEST(APNGTexturePlayer, PlacesBlocksWithRowsCountedFromTheBottom) {
    struct Case {
        std::uint32_t x, y;
        int w, h;
    };
    for (const Case c : {Case{0, 0, 4, 10}, Case{0, 0, 4, 1}, Case{1, 20, 2, 10}, Case{3, 99, 1, 1},
                         Case{0, 0, 4, 100}}) {
        SCOPED_TRACE("block at " + std::to_string(c.x) + "," + std::to_string(c.y) + " of " +
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto bytes =
            Animation(4, 100, 0, {Block(4, 100, kWhite, 0, 0), Block(c.w, c.h, kBlue, c.x, c.y)});
        APNGTexture player(bytes, true);
        const auto& frame = *player.frames()[1].texture;
        // For the 2 x 10 block at 1,20 this is 100 - (10 + 20) = 70, so it covers rows 70 to 79;
        // the single pixel at 3,99 lands in row 0.
        const int lower = 100 - (c.h + int(c.y));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inside =
                    x >= int(c.x) && x < int(c.x) + c.w && y >= lower && y < lower + c.h;
                ASSERT_EQ(At(frame, x, y), inside ? kBlue : kWhite) << x << "," << y;
            }
    }
}

// Three frames on a 4 x 4 canvas: red all over, a green 2 x 2 block at the
// top left disposed of as the case says, then one blue pixel at the bottom
// right. What the third frame shows in the top left tells the dispose rule.
TEST(APNGTexturePlayer, DisposeOperationsDecideWhatTheNextFrameSees) {
    struct Case {
        const char* name;
        std::uint8_t dispose;
        Color32 topLeftAfter;
    };
    const std::vector<Case> cases = {
        {"none keeps the frame", 0, kGreen},
        {"background clears its block", 1, kClear},
        {"previous restores the canvas before it", 2, kRed},
    };
    for (const auto& c : cases) {
        for (bool prerender : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (prerender ? " (at construction)" : " (lazily)"));
            const auto bytes =
                Animation(4, 4, 0,
                          {Block(4, 4, kRed, 0, 0), Block(2, 2, kGreen, 0, 0, c.dispose),
                           Block(1, 1, kBlue, 3, 3)});
            APNGTexture player(bytes, prerender);
            // Holding all three pictures until the end shows whether composing a later frame
            // writes into an earlier one.
            std::vector<APNGTexture::TexturePtr> shown;
            for (int i = 0; i < 3; ++i) {
                // Taken before the step, so entry i is frame i, and a lazy player is asked for its
                // frames in order. The last step only wraps round to frame 0.
                shown.push_back(player.CurrentTexture());
                player.Update(0.1);
            }
            ASSERT_TRUE(shown[0] && shown[1] && shown[2]);
            // The second frame always shows its block over the first.
            EXPECT_EQ(At(*shown[1], 0, 3), kGreen);
            // File row 0 is texture row 3 here, so the green block fills columns 0 and 1 of rows 2
            // and 3; 0,3 and 1,2 are opposite corners of it.
            EXPECT_EQ(At(*shown[1], 1, 2), kGreen);
            EXPECT_EQ(At(*shown[1], 3, 0), kRed);
            EXPECT_EQ(At(*shown[2], 0, 3), c.topLeftAfter);
            EXPECT_EQ(At(*shown[2], 1, 2), c.topLeftAfter);
            EXPECT_EQ(At(*shown[2], 3, 0), kBlue);
            // This pixel lies outside both small blocks, so it stays red under each dispose rule;
            // clearing too large an area would show here.
            EXPECT_EQ(At(*shown[2], 2, 1), kRed);
            // Clearing the canvas never reaches into the pictures already made.
            EXPECT_TRUE(AllOf(*shown[0], kRed));
            EXPECT_EQ(At(*shown[1], 0, 3), kGreen);
        }
    }
}

TEST(APNGTexturePlayer, BlendOverWeighsEveryChannelByTheSourceAlpha) {
    // Alpha 128 gives a = 128/255, about 0.502. Red becomes 255 * 0.498 = 127, blue 255 * 0.502 =
    // 128 and alpha (0.252 + 0.498) * 255 = 191, so the opaque canvas pixel ends up partly
    // transparent.
    const Color32 halfBlue{0, 0, 255, 128};
    const auto over =
        Animation(2, 2, 0, {Block(2, 2, kRed, 0, 0), Block(1, 1, halfBlue, 0, 0, 0, 1)});
    const auto source =
        Animation(2, 2, 0, {Block(2, 2, kRed, 0, 0), Block(1, 1, halfBlue, 0, 0, 0, 0)});
    APNGTexture blended(over, true), replaced(source, true);
    // red * (1 - a) + blue * a, and the alpha itself a * a + 1 * (1 - a).
    EXPECT_EQ(At(*blended.frames()[1].texture, 0, 1), Color32(127, 0, 128, 191));
    EXPECT_EQ(At(*blended.frames()[1].texture, 1, 1), kRed);
    EXPECT_EQ(At(*replaced.frames()[1].texture, 0, 1), halfBlue);

    // Blend takes the source first and the destination second. Lists of unequal length give no
    // result, and a default Color is transparent, which the second call relies on.
    const std::vector<Engine::Color> two(2), one(1);
    EXPECT_FALSE(APNGTexture::Blend(two, one));
    auto same = APNGTexture::Blend(one, std::vector<Engine::Color>(1, Engine::Color::red()));
    ASSERT_TRUE(same);
    EXPECT_EQ((*same)[0], Engine::Color::red()) << "a transparent source leaves dst as it was";
}

// A frame that cannot be composed has no picture and leaves the canvas
// alone; the player shows the frame before it in its place.
TEST(APNGTexturePlayer, UnknownOperationsLeaveTheFrameWithoutAPicture) {
    struct Case {
        const char* log;
        std::uint8_t dispose, blend;
    };
    // APNG defines blend 0 and 1 and dispose 0 to 2, so each case goes one past the last known
    // value and keeps the other field valid.
    for (const Case c : {Case{"Unknown BlendOp in APNG element", 0, 2},
                         Case{"Unknown DisposeOp in APNG element", 3, 0}}) {
        for (bool prerender : {true, false}) {
            SCOPED_TRACE(std::string(c.log) + (prerender ? " (at construction)" : " (lazily)"));
            // Must exist before the player, because with prerender the message is logged during
            // construction.
            TestSupport::LogCapture log;
            const auto bytes =
                Animation(2, 2, 0,
                          {Block(2, 2, kRed, 0, 0), Block(1, 1, kGreen, 0, 0, c.dispose, c.blend),
                           Block(1, 1, kBlue, 1, 1)});
            APNGTexture player(bytes, prerender);
            player.CurrentTexture();
            player.Update(0.1);
            const auto second = player.CurrentTexture();
            player.Update(0.1);
            const auto third = player.CurrentTexture();
            // One message in total: asking for the third frame must not try the second one again.
            EXPECT_EQ(log.Count(LogType::Log, c.log), 1u);
            EXPECT_FALSE(player.frames()[1].texture);
            EXPECT_EQ(second, player.frames()[0].texture);
            ASSERT_TRUE(third);
            EXPECT_EQ(At(*third, 0, 1), kRed) << "the failed frame left no trace";
            EXPECT_EQ(At(*third, 1, 0), kBlue);
        }
    }
}

// One playback run over equal frames. changed pairs with steps by position and holds what each
// Update returns; index and waited are the state after the last step, waited being time already
// spent on the current frame. With plays at 0 it repeats without end.
struct Steps {
    const char* name;
    int frames;
    std::uint32_t plays;
    std::vector<double> steps;
    std::vector<bool> changed;
    int index;
    double waited;
};

// Frames of 0.25 s each.
TEST(APNGTexturePlayer, StepsThroughFramesAndCarriesTheRestOver) {
    // The times are sums of powers of two, so doubles hold them exactly. A whole play of five
    // frames uses 1.25 s of the 1.3125, leaving 0.0625 on frame 0. In the last two cases the step
    // that ends the final play returns false and keeps the index; the one-play case then takes a
    // further step, which goes to frame 0 and still reports no change.
    const std::vector<Steps> cases = {
        {"0.75 s from frame 0 passes three frames", 5, 0, {0.75}, {true}, 3, 0},
        {"short steps add up", 5, 0, {0.125, 0.125, 0.125}, {false, true, false}, 1, 0.125},
        {"the rest of a step carries over", 5, 0, {0.375, 0.125}, {true, true}, 2, 0},
        {"an endless animation wraps round", 3, 0, {0.5, 0.5}, {true, true}, 1, 0},
        {"a whole play in one step", 5, 0, {1.3125}, {true}, 0, 0.0625},
        {"a single frame never moves", 1, 0, {0.25, 5}, {false, false}, 0, 0},
        {"two plays, then the last frame stays",
         2,
         2,
         {0.25, 0.25, 0.25, 0.25},
         {true, true, true, false},
         1,
         0},
        {"a finished animation reports no change and goes to frame 0",
         2,
         1,
         {0.25, 0.25, 0.25},
         {true, false, false},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        APNGTexture player(Solids(c.frames, c.plays, 25, 100), true);
        ASSERT_EQ(c.steps.size(), c.changed.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(player.Update(c.steps[i]), c.changed[i]) << "step " << i;
        EXPECT_EQ(player.currentIndex(), c.index);
        EXPECT_DOUBLE_EQ(player.waitTime(), c.waited);
    }
}

TEST(APNGTexturePlayer, OnePlayStaysOnItsLastFrameUntilReset) {
    APNGTexture player(Solids(3, 1, 25, 100), true);
    EXPECT_TRUE(player.Update(0.25));
    EXPECT_TRUE(player.Update(0.25));
    EXPECT_EQ(player.currentIndex(), 2);
    EXPECT_FALSE(player.Update(0.25)) << "the finishing step reports no change";
    EXPECT_EQ(player.currentIndex(), 2);
    EXPECT_TRUE(player.stop());
    EXPECT_EQ(player.playedCount(), 1u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(player.Update(1));

    // Reset has to clear the whole playback state: a stop flag or play count left over would cut
    // the second run short.
    player.Reset();
    EXPECT_EQ(player.currentIndex(), 0);
    EXPECT_FALSE(player.stop());
    EXPECT_EQ(player.playedCount(), 0u);
    EXPECT_EQ(player.waitTime(), 0);
    EXPECT_TRUE(AllOf(*player.CurrentTexture(), Shade(0)));
    EXPECT_TRUE(player.Update(0.25));
    EXPECT_TRUE(player.Update(0.25));
    EXPECT_FALSE(player.Update(0.25));
    EXPECT_TRUE(player.stop());
}

// Delays of zero everywhere: a step must still end.
TEST(APNGTexturePlayer, FramesWithoutDelayCannotHangAStep) {
    // With no delay to use up the step, a loop that only subtracts delays would never end when
    // plays are unlimited. Which frame the step lands on is left open; only the index range and a
    // waitTime of 0 are required.
    APNGTexture endless(Solids(4, 0, 0, 0), true);
    for (int i = 0; i < 5; ++i) {
        endless.Update(1.0 / 60);
        EXPECT_GE(endless.currentIndex(), 0);
        EXPECT_LT(endless.currentIndex(), 4);
        EXPECT_EQ(endless.waitTime(), 0);
    }
    APNGTexture limited(Solids(4, 3, 0, 0), true);
    for (int i = 0; i < 3 && !limited.stop(); ++i) limited.Update(1.0 / 60);
    EXPECT_TRUE(limited.stop());
    EXPECT_EQ(limited.playedCount(), 3u);
}

TEST(APNGTexturePlayer, CopiesShareTheFramesAndPlayOnTheirOwn) {
    APNGTexture source(Solids(4, 2, 25, 100), true);
    source.Update(0.5);
    ASSERT_EQ(source.currentIndex(), 2);

    APNGTexture copy(source);
    // Addresses are compared, not contents: both players must refer to one frame list, so that a
    // picture composed through one is there for the other.
    EXPECT_EQ(&copy.frames(), &source.frames());
    EXPECT_EQ(copy.defaultTexture(), source.defaultTexture());
    EXPECT_EQ(copy.outputBuffer(), source.outputBuffer());
    EXPECT_EQ(copy.LoopCount(), 2u);
    EXPECT_FALSE(copy.isSimplePng());
    // The file's bytes stay with the player built from them; a copy has none.
    EXPECT_TRUE(copy.data().empty());
    EXPECT_EQ(copy.currentIndex(), 0);
    EXPECT_EQ(copy.waitTime(), 0);

    copy.Update(0.25);
    EXPECT_EQ(copy.currentIndex(), 1);
    EXPECT_EQ(source.currentIndex(), 2);
    EXPECT_EQ(copy.CurrentTexture(), source.frames()[1].texture);
}

// Every operation once, composed at construction and then lazily by two
// copies that reach the frames in a different order: the pictures agree
// pixel for pixel, and each frame is composed once for all copies.
TEST(APNGTexturePlayer, LazyCompositionMatchesCompositionAtConstruction) {
    const Color32 halfGreen{0, 255, 0, 100};
    const auto bytes =
        Animation(4, 4, 0,
                  {Block(4, 4, kRed, 0, 0), Block(2, 2, kGreen, 0, 0, 1),
                   Block(2, 2, halfGreen, 1, 1, 2, 1), Block(3, 1, kBlue, 1, 3, 0, 1),
                   Block(1, 4, kWhite, 2, 0, 0), Block(2, 2, kClear, 2, 2, 1, 0)});
    APNGTexture eager(bytes, true);
    APNGTexture lazy(bytes, false);
    APNGTexture other(lazy);
    for (const auto& f : lazy.frames()) EXPECT_FALSE(f.texture);

    // The copy jumps straight to frame 3: frames 0 to 3 are composed, no more.
    other.Update(0.35);
    ASSERT_EQ(other.currentIndex(), 3);
    const auto fourth = other.CurrentTexture();
    // Looks through lazy although other asked for the picture. Frames 0 to 2 had to be made first,
    // since each frame builds on the canvas left before it.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(bool(lazy.frames()[i].texture), i <= 3) << i;

    // The source walks frame by frame, partly over frames the copy made.
    for (std::size_t i = 0; i < 6; ++i) {
        // Frames 0 to 3 are found ready; 4 and 5 are composed now and must carry on from the
        // shared canvas as the copy left it.
        const auto picture = lazy.CurrentTexture();
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->GetPixels32(), eager.frames()[i].texture->GetPixels32())
            << "frame " << i;
        lazy.Update(0.1);
    }
    EXPECT_EQ(fourth, lazy.frames()[3].texture) << "composed once, shared by both";
}

// A frame whose data is short of its block: composing it at construction
// refuses the file; composing it later leaves it without a picture.
TEST(APNGTexturePlayer, AFrameThatDoesNotDecode) {
    // The second frame declares 2 x 2 but carries the data of a 1 x 1 image. The chunk structure
    // is in order, so a lazy player accepts the file and the shortage appears only on decoding.
    ApngMaker m;
    m.Header(2, 2).AnimationControl(3, 0);
    m.FrameControl(2, 2, 0, 0, 1, 10).Data(ApngMaker::Solid(2, 2, kRed));
    m.FrameControl(2, 2, 0, 0, 1, 10).FrameData(ApngMaker::Solid(1, 1, kGreen));
    m.FrameControl(1, 1, 1, 1, 1, 10).FrameData(ApngMaker::Solid(1, 1, kBlue));
    const auto bytes = m.End().bytes();
    EXPECT_THROW(APNGTexture(bytes, true), Engine::FormatException);

    TestSupport::LogCapture log;
    APNGTexture lazy(bytes, false);
    // Steps over the broken frame, yet frame 2 cannot be composed without trying frame 1 first,
    // which is where the warning comes from.
    lazy.Update(0.2);
    ASSERT_EQ(lazy.currentIndex(), 2);
    const auto shown = lazy.CurrentTexture();
    EXPECT_EQ(log.Count(LogType::Warning, "could not be composed"), 1u);
    EXPECT_FALSE(lazy.frames()[1].texture);
    ASSERT_TRUE(shown);
    EXPECT_EQ(At(*shown, 0, 1), kRed);
    EXPECT_EQ(At(*shown, 1, 0), kBlue);
    // Two steps lead from frame 2 round to 0 and on to the broken frame 1, which shows the picture
    // of frame 0.
    lazy.Update(0.1);
    lazy.Update(0.1);
    ASSERT_EQ(lazy.currentIndex(), 1);
    EXPECT_EQ(lazy.CurrentTexture(), lazy.frames()[0].texture);
    EXPECT_EQ(log.Count(LogType::Warning, "could not be composed"), 1u) << "tried once only";
}

}  // namespace
