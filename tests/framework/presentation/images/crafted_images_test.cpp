// Downloaded animations are outside input and composition writes pixel
// memory: hostile files are refused before any frame is composed (the
// sanitizer build runs these too), and the image content falls back to the
// still default image, which only the plain PNG decoder ever touches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/framework/presentation/images/image_samples.h"
#include "tests/support/log_capture.h"

namespace {

using namespace ImageTests;
using Engine::Color32;
using Tavrix::AdvancedTexture;
using Tavrix::APNGTexture;

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// make is a function so that the bytes, large in some cases, are built only when the case runs.
// reason is a fragment looked for both in the exception's message and in the logged warning.
// stillSize is the side of a square image.
struct Hostile {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* reason;
    int stillSize;  // the default image shown instead (0: none decodes)
};

// A 4 x 4 red canvas, then one blue block placed as the case says.
std::vector<std::uint8_t> RedThenBlock(std::uint32_t w, std::uint32_t h, std::uint32_t x,
                                       std::uint32_t y) {
    // Only the frame control gets the raw values; the pixel data is cut to 4 x 4 at most. A 5 x 5
    // block therefore also has too little data, but the placement must be the reason reported.
    return ApngMaker()
        .Header(4, 4)
        .AnimationControl(2, 0)
        .FrameControl(4, 4, 0, 0, 1, 10)
        .Data(ApngMaker::Solid(4, 4, kRed))
        .FrameControl(w, h, x, y, 1, 10)
        .FrameData(ApngMaker::Solid(int(std::min(w, 4u)), int(std::min(h, 4u)), kBlue))
        .End()
        .bytes();
}

TEST(CraftedAnimations, AreRefusedWithNoPixelComposed) {
    // In 32 bits 0xFFFFFFFF + 2 is 1 and 0xFFFFFFFE + 2 is 0, so a sum kept in that width would
    // seem to fit. A block of height 2 at file row 3 would start at texture row 4 - (2 + 3) = -1.
    const std::vector<Hostile> cases = {
        {"x + w past the canvas", [] { return RedThenBlock(2, 2, 3, 0); }, "outside the canvas", 4},
        {"x offset wrapping round 2^32", [] { return RedThenBlock(2, 2, 0xFFFFFFFFu, 0); },
         "outside the canvas", 4},
        {"y + h past the canvas (a negative row from the bottom)",
         [] { return RedThenBlock(2, 2, 0, 3); }, "outside the canvas", 4},
        {"y offset wrapping round 2^32", [] { return RedThenBlock(2, 2, 0, 0xFFFFFFFEu); },
         "outside the canvas", 4},
        {"block larger than the canvas", [] { return RedThenBlock(5, 5, 0, 0); },
         "outside the canvas", 4},
        {"first frame smaller than the canvas",
         [] {
             // The pixel data fills the 4 x 4 canvas and only the frame control says 2 x 2, so the
             // still image decodes.
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(1, 0)
                 .FrameControl(2, 2, 0, 0, 1, 10)
                 .Data(ApngMaker::Solid(4, 4, kRed))
                 .End()
                 .bytes();
         },
         "does not cover", 4},
        {"more frames than declared",
         [] {
             return ApngMaker()
                 .Header(4, 4)
                 .AnimationControl(1, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(ApngMaker::Solid(4, 4, kRed))
                 .FrameControl(1, 1, 0, 0, 1, 10)
                 .FrameData(ApngMaker::Solid(1, 1, kBlue))
                 .End()
                 .bytes();
         },
         "more frames", 4},
        {"100000 x 100000 canvas",
         [] {
             // That is 10^10 pixels, more than 32 bits can count, with data for only 4 x 4.
             return ApngMaker()
                 .Header(100000, 100000)
                 .AnimationControl(1, 0)
                 .FrameControl(100000, 100000, 0, 0, 1, 10)
                 .Data(ApngMaker::Solid(4, 4, kRed))
                 .End()
                 .bytes();
         },
         "too large", 0},
        {"100000 frames",
         [] {
             ApngMaker m;
             m.Header(4, 4)
                 .AnimationControl(100000, 0)
                 .FrameControl(4, 4, 0, 0, 1, 10)
                 .Data(ApngMaker::Solid(4, 4, kRed));
             // One payload serves the 99999 later frames. The declared count matches the frames
             // present, so the number itself is what gets refused.
             const auto payload = ApngMaker::ImageData(ApngMaker::Solid(1, 1, kBlue));
             for (int i = 1; i < 100000; ++i) m.FrameControl(1, 1, 0, 0, 1, 10).FrameData(payload);
             return m.End().bytes();
         },
         "too many frames", 4},
        // Small to download, each frame a whole 2048 x 2048 picture once composed.
        {"65 frames of tiny blocks on a large canvas",
         [] {
             ApngMaker m;
             m.Header(2048, 2048)
                 .AnimationControl(65, 0)
                 .FrameControl(2048, 2048, 0, 0, 1, 10)
                 .Data(ApngMaker::Solid(2048, 2048, kRed));
             // At four bytes a pixel a composed frame takes 16 MiB, so 65 of them need 1040 MiB.
             const auto payload = ApngMaker::ImageData(ApngMaker::Solid(1, 1, kBlue));
             for (int i = 1; i < 65; ++i) m.FrameControl(1, 1, 0, 0, 1, 10).FrameData(payload);
             return m.End().bytes();
         },
         "too large to compose", 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.make();
        for (bool prerender : {true, false}) {
            // Caught by hand because the message is checked too. The failure is recorded only if
            // the constructor returns, so a lazy player may not put the refusal off until a frame
            // is shown.
            try {
                APNGTexture player(bytes, prerender);
                ADD_FAILURE() << "accepted";
            } catch (const Engine::FormatException& e) {
                EXPECT_NE(e.message().find(c.reason), std::string::npos) << e.message();
            }
        }

        // Starts after the players above, so the warning must come from the content's own attempt.
        TestSupport::LogCapture log;
        AdvancedTexture content(bytes, true);
        EXPECT_FALSE(content.apngTexture());
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.reason));
        const auto& still = content.activeTexture2D();
        ASSERT_TRUE(still);
        // When the default image does not decode either, the content still holds a texture, 2
        // pixels wide and fully transparent.
        if (c.stillSize == 0) {
            EXPECT_EQ(still->width(), 2);
            EXPECT_TRUE(AllOf(*still, Color32(0, 0, 0, 0)));
        } else {
            EXPECT_EQ(still->width(), c.stillSize);
            EXPECT_EQ(still->height(), c.stillSize);
            EXPECT_TRUE(AllOf(*still, kRed)) << "no block reached the picture";
        }
    }
}

}  // namespace
