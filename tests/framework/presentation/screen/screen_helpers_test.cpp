/*
 * Tests the static helpers for sliding rects and reading the safe area, the orientation events of
 * ScreenManager, and the way ResolutionDetector picks a resolution prefix. The orientation tests
 * register handlers, turn the simulated screen and run frames until the manager has noticed. The
 * detector tests need no frames, because the choice is made while the object is being activated.
 * Listeners and the chosen prefixes are static, so they outlive the objects that set them and are
 * cleared by the fixture between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/system/time.h"
#include "framework/presentation/screen/resolution_detector.h"
#include "framework/presentation/screen/screen_manager.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "tests/framework/presentation/presentation_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace Tavrix;
using Engine::Vector2;

class ScreenHelpers : public PresentationTest::PresentationFixture {};

TEST_F(ScreenHelpers, SlidePositionsFollowHeightsAndPivots) {
    struct Case {
        float objHeight, objPivot, parentHeight, parentPivot;
        float above, below, quarter;
    };
    // The rows agree with parentHeight * parentPivot + objHeight * objPivot + 150 for the position
    // above, and its negative for the one below: 500 + 100 + 150 = 750 in the first row, 200 + 100
    // + 150 = 450 in the third. A coverage of 0.25 gives parentHeight * (0.25 - parentPivot) -
    // objHeight * objPivot, which is -250 - 100 = -350 in the first row.
    const Case cases[] = {
        {200, 0.5f, 1000, 0.5f, 750, -750, -350},
        {200, 0, 1000, 0, 150, -150, 250},
        {100, 1, 400, 0.5f, 450, -450, -200},
    };
    for (const Case& c : cases) {
        Engine::RectTransform* parent = MakeRect("parent", nullptr, {500, c.parentHeight});
        parent->setPivot({0.5f, c.parentPivot});
        Engine::RectTransform* obj = MakeRect("obj", parent, {300, c.objHeight});
        obj->setPivot({0.5f, c.objPivot});
        EXPECT_FLOAT_EQ(ScreenPositionUtil::GetOffScreenPosition(obj, parent, true), c.above);
        EXPECT_FLOAT_EQ(ScreenPositionUtil::GetOffScreenPosition(obj, parent, false), c.below);
        EXPECT_FLOAT_EQ(ScreenPositionUtil::GetPositionFromCoverage(obj, parent, 0.25f), c.quarter);
    }
}

TEST_F(ScreenHelpers, SafeAreaFractionIsItsShareOfTheScreenHeight) {
    Engine::Screen::SetResolution(1080, 2000);
    // Until a test sets one, the safe area is the whole screen.
    EXPECT_FLOAT_EQ(ScreenPositionUtil::GetSafeAreaFraction(), 1.0f);
    Engine::Screen::setSafeArea(Engine::Rect(0, 100, 1080, 1800));
    // 1800 / 2000. The offset of 100 from the edge plays no part.
    EXPECT_FLOAT_EQ(ScreenPositionUtil::GetSafeAreaFraction(), 0.9f);
}

// Records each event with the frame it came in.
struct OrientationLog {
    // The frame number is kept beside the orientation so that a test can tell whether both events
    // came in the same frame.
    std::vector<std::pair<ScreenManager::Orientation, int>> changed, late;
    void OnChanged(ScreenManager::Orientation o) {
        changed.emplace_back(o, Engine::Time::frameCount());
    }
    void OnLate(ScreenManager::Orientation o) { late.emplace_back(o, Engine::Time::frameCount()); }
};

TEST_F(ScreenHelpers, TurningTheScreenRaisesBothEventsInTheSameFrame) {
    OrientationLog log;
    ScreenManager::AddOrientationChanged({&log, &OrientationLog::OnChanged});
    ScreenManager::AddOrientationChangedFrameLate({&log, &OrientationLog::OnLate});
    // Portrait is set before the manager exists. The empty logs after five frames show that
    // starting in portrait is not announced.
    Engine::Screen::SetResolution(1080, 1920);
    auto* manager = Engine::SceneObject::Create("screen")->AddComponent<ScreenManager>();
    Frames(5);
    EXPECT_TRUE(log.changed.empty());
    EXPECT_TRUE(log.late.empty());

    Engine::Screen::SetResolution(1920, 1080);
    // Three frames leave room for the manager to notice the turn. The test fixes that both events
    // share a frame, not which frame it is.
    Frames(3);
    ASSERT_EQ(log.changed.size(), 1u);
    ASSERT_EQ(log.late.size(), 1u);
    EXPECT_EQ(log.changed[0].first, ScreenManager::Orientation::LANDSCAPE);
    EXPECT_EQ(log.late[0].first, ScreenManager::Orientation::LANDSCAPE);
    EXPECT_EQ(log.changed[0].second, log.late[0].second);
    EXPECT_EQ(manager->orientation(), ScreenManager::Orientation::LANDSCAPE);

    // A square screen counts as portrait.
    Engine::Screen::SetResolution(1000, 1000);
    Frames(3);
    ASSERT_EQ(log.changed.size(), 2u);
    EXPECT_EQ(log.changed[1].first, ScreenManager::Orientation::PORTRAIT);

    // Removed handlers hear nothing more.
    ScreenManager::RemoveOrientationChanged({&log, &OrientationLog::OnChanged});
    ScreenManager::RemoveOrientationChangedFrameLate({&log, &OrientationLog::OnLate});
    Engine::Screen::SetResolution(1920, 1080);
    Frames(3);
    EXPECT_EQ(log.changed.size(), 2u);
    EXPECT_EQ(log.late.size(), 2u);
}

TEST_F(ScreenHelpers, StartingInLandscapeAnnouncesItAtTheFirstPhysicsStep) {
    OrientationLog log;
    ScreenManager::AddOrientationChanged({&log, &OrientationLog::OnChanged});
    ScreenManager::AddOrientationChangedFrameLate({&log, &OrientationLog::OnLate});
    // Set before the manager is created, so no turn happens while it runs. The one event of each
    // kind comes from the start itself, in contrast to a portrait start, which is silent.
    Engine::Screen::SetResolution(2048, 1536);
    Engine::SceneObject::Create("screen")->AddComponent<ScreenManager>();
    // The handlers are not removed at the end: ResetWorld clears the listener lists after the
    // test. `log` is a local that is gone by then, so nothing may raise an orientation event in
    // between.
    Frames(3);
    ASSERT_EQ(log.changed.size(), 1u);
    ASSERT_EQ(log.late.size(), 1u);
    EXPECT_EQ(log.changed[0].first, ScreenManager::Orientation::LANDSCAPE);
    EXPECT_EQ(log.late[0].first, ScreenManager::Orientation::LANDSCAPE);
}

TEST_F(ScreenHelpers, OrientationAndRatioReadTheScreen) {
    Engine::Screen::SetResolution(1080, 1920);
    // Both calls are static and work with no ScreenManager in the scene.
    EXPECT_EQ(ScreenManager::GetCurrentOrientation(), ScreenManager::Orientation::PORTRAIT);
    EXPECT_FLOAT_EQ(ScreenManager::Ratio(), ScreenManager::RatioPortaitHD);
    Engine::Screen::SetResolution(1024, 768);
    EXPECT_EQ(ScreenManager::GetCurrentOrientation(), ScreenManager::Orientation::LANDSCAPE);
    EXPECT_FLOAT_EQ(ScreenManager::Ratio(), ScreenManager::RatioLandscapeTraditional);
}

// Resolution choice.

ResolutionDescription Option(const char* prefix, int target, int texture = 2048, int memory = 512) {
    // The default needs, 2048 for texture size and 512 for memory, lie below the 4096 and 2048
    // that ResolutionChoice gives the device. An option is therefore affordable unless a test
    // raises one of them.
    ResolutionDescription d;
    d.prefix = prefix;
    d.targetScreenHeight = target;
    d.minMaxTextureSize = texture;
    d.minDeviceMemory = memory;
    return d;
}

class ResolutionChoice : public ScreenHelpers {
  protected:
    void SetUp() override {
        ScreenHelpers::SetUp();
        // The expected picks only work out against 1080, the shorter side, although the field is
        // called `targetScreenHeight`. Measured against 1920, the 1440 option would win the first
        // row instead of the 1080 one.
        Engine::Screen::SetResolution(1080, 1920);
        Engine::DeviceInfo::setMaxTextureSize(4096);
        Engine::DeviceInfo::setSystemMemorySize(2048);
    }

    // Built inactive so that the settings are in place when it wakes.
    static ResolutionDetector* Detect(std::vector<ResolutionDescriptionSet> sets,
                                      ResolutionDetector::MatchStrategy strategy) {
        Engine::SceneObject* o = Engine::SceneObject::Create("detector");
        o->SetActive(false);
        auto* detector = o->AddComponent<ResolutionDetector>();
        detector->setList = std::move(sets);
        detector->matchStrategy = strategy;
        // Waking runs the whole choice, so callers can read the static prefixes as soon as this
        // function returns.
        o->SetActive(true);
        return detector;
    }
    static ResolutionDescriptionSet Desktop(std::vector<ResolutionDescription> options) {
        // Standalone is the platform the application reports in these tests, so this is the set
        // the detector looks for.
        return {GeneralPlatform::Standalone, std::move(options)};
    }
};

TEST_F(ResolutionChoice, PicksByStrategyAmongTheOptionsTheDeviceMeets) {
    using S = ResolutionDetector::MatchStrategy;
    struct Case {
        std::vector<ResolutionDescription> options;
        S strategy;
        const char* expected;
    };
    // In the second row a target equal to the screen's 1080 counts as bigger, so "md" beats "hd".
    // Sorting is by ascending target, which is why the tie between 720 and 1440 goes to "sd" even
    // though "hd" is listed first. In the row with three needs, "md" fails on texture size (8192
    // over 4096) and "xl" on memory (4096 over 2048), though both match the height exactly.
    const Case cases[] = {
        {{Option("hd", 1440), Option("sd", 720), Option("md", 1080)}, S::ClosestTargetHeight, "md"},
        {{Option("hd", 1440), Option("sd", 720), Option("md", 1080)},
         S::ClosestBiggerTargetHeight,
         "md"},
        // Both 360 away: the earlier after sorting stays.
        {{Option("hd", 1440), Option("sd", 720)}, S::ClosestTargetHeight, "sd"},
        {{Option("hd", 1440), Option("sd", 720)}, S::ClosestBiggerTargetHeight, "hd"},
        // Closer but below the screen loses to one above it.
        {{Option("sd", 1000), Option("hd", 1440)}, S::ClosestBiggerTargetHeight, "hd"},
        {{Option("sd", 1000), Option("hd", 1440)}, S::ClosestTargetHeight, "sd"},
        // Options the device cannot afford are passed over.
        {{Option("sd", 720), Option("md", 1080, 8192), Option("xl", 1080, 2048, 4096)},
         S::ClosestTargetHeight,
         "sd"},
        // Nothing affordable: the lowest target after sorting.
        {{Option("hd", 1440, 8192), Option("sd", 720, 8192)}, S::ClosestTargetHeight, "sd"},
    };
    for (const Case& c : cases) {
        // The prefix is static, so without this a row could pass on the result of the row before.
        ResolutionDetector::ResetForTests();
        // The Android set comes first and its 1080 matches the screen exactly. Taking the first
        // set instead of the one for the platform would give "phone".
        ResolutionDetector* detector =
            Detect({ResolutionDescriptionSet{GeneralPlatform::Android, {Option("phone", 1080)}},
                    Desktop(c.options)},
                   c.strategy);
        EXPECT_EQ(ResolutionDetector::resolutionPrefix(), c.expected);
        EXPECT_EQ(ResolutionDetector::resolutionPrefixWithSeparator(),
                  std::string("-") + c.expected);
        // The detector has nothing left to do after choosing and switches itself off, on success
        // as well as on failure.
        EXPECT_FALSE(detector->enabled());
    }
}

TEST_F(ResolutionChoice, FallbackPrefixesAreTheOptionsOwnOrItsPrefix) {
    // An option that names fallbacks uses them as they are, in order. One that names none, like
    // "sd" below, falls back to its own prefix.
    ResolutionDescription withFallbacks = Option("hd", 1080);
    withFallbacks.fallbackPrefixes = std::vector<std::string>{"md", "sd"};
    Detect({Desktop({withFallbacks})}, ResolutionDetector::MatchStrategy::ClosestTargetHeight);
    EXPECT_EQ(ResolutionDetector::fallbackPrefixes(), (std::vector<std::string>{"md", "sd"}));
    EXPECT_EQ(ResolutionDetector::fallbackPrefixesWithSeparator(),
              (std::vector<std::string>{"-md", "-sd"}));

    // A second choice replaces the separated list too.
    Detect({Desktop({Option("sd", 720)})}, ResolutionDetector::MatchStrategy::ClosestTargetHeight);
    EXPECT_EQ(ResolutionDetector::fallbackPrefixes(), (std::vector<std::string>{"sd"}));
    EXPECT_EQ(ResolutionDetector::fallbackPrefixesWithSeparator(),
              (std::vector<std::string>{"-sd"}));
}

TEST_F(ResolutionChoice, AMissingSetOrEmptySetIsLoggedAndDisablesTheDetector) {
    struct Case {
        std::vector<ResolutionDescriptionSet> sets;
        const char* message;
    };
    const Case cases[] = {
        {{ResolutionDescriptionSet{GeneralPlatform::Android, {Option("sd", 720)}}},
         "Missing resolution set for current platform 'Standalone'."},
        {{Desktop({})}, "Missing resolution descriptions for currrent platform."},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the count of one covers that row's message alone.
        TestSupport::LogCapture logs;
        ResolutionDetector* detector =
            Detect(c.sets, ResolutionDetector::MatchStrategy::ClosestTargetHeight);
        EXPECT_EQ(logs.Count(Engine::LogType::Error, c.message), 1u) << c.message;
        EXPECT_FALSE(detector->enabled());
        EXPECT_EQ(ResolutionDetector::resolutionPrefix(), "");
        EXPECT_TRUE(ResolutionDetector::fallbackPrefixes().empty());
    }
}

TEST_F(ResolutionChoice, DescriptionsCompareByHeightThenTextureThenMemory) {
    struct Case {
        ResolutionDescription a, b;
        int expected;
    };
    // Each later field decides only when the earlier ones are equal, and the prefix takes no part:
    // "a" and "b" with equal numbers compare as 0. The results are exactly -1, 0 and 1, which lets
    // the inverted form be checked as the plain negative.
    const Case cases[] = {
        {Option("a", 720), Option("b", 1080), -1},
        {Option("a", 1080, 4096), Option("b", 1080, 2048), 1},
        {Option("a", 1080, 2048, 256), Option("b", 1080, 2048, 512), -1},
        {Option("a", 1080), Option("b", 1080), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolution(c.a, c.b),
                  c.expected);
        EXPECT_EQ(
            ResolutionDescription::CompareByTextureSizeLimitMemoryAndResolutionInverted(c.a, c.b),
            -c.expected);
    }
}

}  // namespace
