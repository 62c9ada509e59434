// The round container: the pull down and its release (glide back, or the
// screen sliding away and the menu returning a second after it is gone),
// the hint while a release would leave, a pull ended by the time running
// out or cancelled by the results, pulls refused while a card screen comes
// up, the back key between a card screen standing and the next round (and
// not when it only gives up a text entry), the overlay's modifier and what
// a new round's reset drops.

#include "game/round/container/ui_gameplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/round/container/gameplay_scene_fixture.h"

namespace Charadix::RoundScreenTests {
namespace {

using Engine::Vector2;

// A full pull is 0.7 of the 1280-unit height.
constexpr float kFullPull = 0.7f * 1280;

class UIGameplayTest : public GameplaySceneFixture {
  protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        BuildScene();
        Log({DeckEvent::HIDE_CARDS, DeckEvent::START_HIDE_CARDS_HINT, DeckEvent::END_HIDE_CARDS_HINT,
             GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED, GameplayEvent::BACK_TO_MAIN_MENU,
             MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER});
    }

    // A pull of this many units down (pixels are units on this screen),
    // released or held.
    void Pull(float units, bool release = true) {
        Engine::PointerEventData data;
        container->OnBeginDrag(data);
        data.delta = Vector2(0, -units);
        container->OnDrag(data);
        if (release) container->OnEndDrag(data);
    }
    float Y() const { return container->cardContainer->anchoredPosition().y; }
    void Send(const char* name) { RoundScreenFixture::Send(GameplayEvent(name, false)); }
    // Frames until the glide has ended; false when it never does.
    bool Glide(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && container->isPositionCorrection(); ++i) Frame();
        return !container->isPositionCorrection();
    }
};

TEST_F(UIGameplayTest, AReleaseAtAFifthGlidesBackAndAboveItTheScreenLeavesForTheMenu) {
    const struct {
        const char* what;
        float units;
        bool leaves;
    } cases[] = {
        {"a tenth", 0.1f * kFullPull, false},
        {"exactly at the threshold", 0.2f * kFullPull, false},
        {"just above it", 0.201f * kFullPull, true},
        {"half", 0.5f * kFullPull, true},
        {"past a full pull", 1.5f * kFullPull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->Reset();
        sent.clear();
        Pull(c.units);
        const float pulled = std::max(-640.0f, -640.0f * c.units / kFullPull);
        EXPECT_NEAR(container->targetY(), c.leaves ? -900.0f : 0.0f, 1e-3f);
        EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), c.leaves ? 1 : 0);
        EXPECT_FALSE(container->isDragging());
        ASSERT_TRUE(container->isPositionCorrection());
        // At the glide's speed, not past the target.
        Frames(3);
        const float moved =
            std::min(container->correctionSpeed * 3 / 60, std::fabs((c.leaves ? -900.0f : 0.0f) - pulled));
        EXPECT_NEAR(Y(), pulled + (c.leaves ? -moved : moved), 0.5f);
        ASSERT_TRUE(Glide());
        EXPECT_EQ(Y(), c.leaves ? -900.0f : 0.0f);
        EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED), c.leaves ? 1 : 0);
        if (!c.leaves) {
            Frames(90);
            EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 0);
            continue;
        }
        const float gone = Engine::Time::time();
        EXPECT_FALSE(Last(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED)->abortOnFocus);
        Frames(55);
        EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 0) << "a second after the screen is gone";
        Frames(10);
        ASSERT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 1);
        EXPECT_NEAR(Last(GameplayEvent::BACK_TO_MAIN_MENU)->at - gone, 1.0f, 1.5f / 60);
        EXPECT_FALSE(Last(GameplayEvent::BACK_TO_MAIN_MENU)->abortOnFocus);
        EXPECT_FALSE(container->OnResultsScreen());
    }
}

// However the players leave the results, the round's screen is gone and the
// menu called back soon enough that the next tap meets the menu.
TEST_F(UIGameplayTest, TheScreenLeavesAndTheMenuReturnsWithinTwoSeconds) {
    const struct {
        const char* what;
        float pull;  // 0: the back key
    } cases[] = {
        {"the back key on the results", 0},
        {"a release just past the threshold", 0.201f * kFullPull},
        {"a release at a full pull", kFullPull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->Reset();
        sent.clear();
        Send(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
        const float left = Engine::Time::time();
        if (c.pull > 0)
            Pull(c.pull);
        else
            PressBackKey();
        ASSERT_EQ(Count(DeckEvent::HIDE_CARDS), 1);
        // Half a second for the screen to go, the second's pause, then the menu.
        Frames(30);
        EXPECT_EQ(Y(), -900.0f) << "the screen is still on its way out";
        Frames(90);
        ASSERT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 1);
        EXPECT_LE(Last(GameplayEvent::BACK_TO_MAIN_MENU)->at - left, 1.6f);
    }
}

TEST_F(UIGameplayTest, APullFollowsTheFingerAndTheOverlayFollowsThePull) {
    const struct {
        float units;
        float y;
        float modifier;
    } cases[] = {
        {0, 0, 1},
        {0.5f * kFullPull, -320, 1 - 320.0f / 900},
        {kFullPull, -640, 0.2889f},
        {2 * kFullPull, -640, 0.2889f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        container->Reset();
        Pull(c.units, false);
        EXPECT_NEAR(Y(), c.y, 1e-3f);
        ASSERT_NE(Last(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER), nullptr);
        EXPECT_NEAR(Last(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER)->modifier, c.modifier, 1e-3f);
        container->EndDrag(true);
        Glide();
    }
    // Gone: nothing of the round's dimming is left.
    Pull(kFullPull);
    Glide();
    EXPECT_NEAR(Last(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER)->modifier, 0, 1e-6f);
    container->Reset();
    EXPECT_EQ(Last(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER)->modifier, 1);
}

TEST_F(UIGameplayTest, TheHintStartsOnceAboveTheThresholdAndEndsOnceBelowIt) {
    Tavrix::TweenScale* hint = container->tweenScale.get();
    Engine::PointerEventData data;
    container->OnBeginDrag(data);
    for (float step : {0.1f, 0.15f, 0.05f, 0.05f}) {  // to 0.1, 0.25, 0.3, 0.35
        data.delta = Vector2(0, -step * kFullPull);
        container->OnDrag(data);
    }
    EXPECT_EQ(Count(DeckEvent::START_HIDE_CARDS_HINT), 1);
    EXPECT_EQ(hint->currentState(), Tavrix::TweenBase::TweenState::IN);
    Frames(30);
    EXPECT_NEAR(hint->transform()->localScale().x, hint->endScale.x, 1e-4f);
    // Shrunk already: going on past the threshold asks nothing more.
    data.delta = Vector2(0, -0.05f * kFullPull);
    container->OnDrag(data);
    EXPECT_EQ(Count(DeckEvent::START_HIDE_CARDS_HINT), 1);

    data.delta = Vector2(0, 0.3f * kFullPull);  // back to 0.1
    container->OnDrag(data);
    EXPECT_EQ(Count(DeckEvent::END_HIDE_CARDS_HINT), 1);
    EXPECT_EQ(hint->currentState(), Tavrix::TweenBase::TweenState::OUT);
    data.delta = Vector2(0, 0.05f * kFullPull);
    container->OnDrag(data);
    EXPECT_EQ(Count(DeckEvent::END_HIDE_CARDS_HINT), 1);
    EXPECT_EQ(Count(DeckEvent::START_HIDE_CARDS_HINT), 1);
}

TEST_F(UIGameplayTest, TheTimeRunningOutEndsAHeldPullAsIfReleased) {
    for (bool above : {true, false}) {
        SCOPED_TRACE(above ? "held above the threshold" : "held below it");
        container->Reset();
        sent.clear();
        Pull((above ? 0.6f : 0.1f) * kFullPull, false);
        Send(GameplayEvent::TIMES_UP);
        EXPECT_FALSE(container->isDragging());
        EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), above ? 1 : 0);
        EXPECT_EQ(container->targetY(), above ? -900.0f : 0.0f);
        EXPECT_TRUE(Glide());
    }
}

TEST_F(UIGameplayTest, TheResultsCancelAHeldPullAndUndoTheHint) {
    Pull(0.6f * kFullPull, false);
    Frames(20);
    Send(GameplayEvent::SHOW_RESULT_SCREEN);
    EXPECT_TRUE(container->OnResultsScreen());
    EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), 0);
    EXPECT_EQ(container->targetY(), 0);
    EXPECT_EQ(container->tweenScale->currentState(), Tavrix::TweenBase::TweenState::OUT);
    ASSERT_TRUE(Glide());
    EXPECT_EQ(Y(), 0);
    Frames(30);
    EXPECT_NEAR(container->cardContainer->localScale().x, 1, 1e-4f);

    Send(DeckEvent::HIDE_FOR_RESULT_SCREEN);
    EXPECT_FALSE(container->OnResultsScreen());
}

TEST_F(UIGameplayTest, APullThatNeverMovedTheScreenStaysInProgress) {
    Engine::PointerEventData data;
    container->OnBeginDrag(data);
    container->OnEndDrag(data);
    EXPECT_TRUE(container->isDragging());
    EXPECT_FALSE(container->isPositionCorrection());
    data.delta = Vector2(0, -0.5f * kFullPull);
    container->OnDrag(data);
    EXPECT_NEAR(Y(), -320, 1e-3f);
}

TEST_F(UIGameplayTest, NoPullWhileACardScreenComesUpUntilItStands) {
    for (const char* coming : {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, GameplayEvent::SHOW_EVENT_SCREEN}) {
        SCOPED_TRACE(coming);
        container->Reset();
        Send(coming);
        EXPECT_FALSE(container->allowDrag());
        Pull(0.5f * kFullPull);
        EXPECT_EQ(Y(), 0);
        EXPECT_FALSE(container->isPositionCorrection());
        Send(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
        EXPECT_TRUE(container->allowDrag());
        Pull(0.1f * kFullPull);
        EXPECT_LT(Y(), 0);
        Glide();
        Send(GameplayEvent::START_COUNTDOWN);
    }
}

TEST_F(UIGameplayTest, TheBackKeyLeavesOnlyWhileACardScreenStands) {
    const struct {
        const char* what;
        std::vector<const char*> events;
        bool leaves;
    } cases[] = {
        {"during a running round", {}, false},
        {"a card screen standing", {DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE}, true},
        {"after the countdown began",
         {DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, GameplayEvent::START_COUNTDOWN}, false},
        {"after the restart card was swiped up",
         {DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, DeckEvent::HIDE_FOR_RESULT_SCREEN}, false},
        {"the screen standing again",
         {DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, GameplayEvent::START_COUNTDOWN,
          DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->Reset();
        sent.clear();
        for (const char* e : c.events) Send(e);
        EXPECT_EQ(container->backKeyLeaves(), c.leaves);
        EXPECT_EQ(scene.backKeyHint->sceneObject()->activeSelf(), c.leaves) << "the key shows while it leaves";
        PressBackKey();
        EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), c.leaves ? 1 : 0);
        if (!c.leaves) continue;
        // Exactly like a pull past the threshold, and only once.
        EXPECT_EQ(container->targetY(), -900);
        EXPECT_FALSE(container->backKeyLeaves());
        EXPECT_FALSE(scene.backKeyHint->sceneObject()->activeSelf());
        PressBackKey();
        EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), 1);
        ASSERT_TRUE(Glide());
        Frames(70);
        EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 1);
    }
}

TEST_F(UIGameplayTest, ALeaveByPullOrByAnotherWayStopsTheBackKey) {
    Send(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
    Pull(0.5f * kFullPull);
    EXPECT_FALSE(container->backKeyLeaves());

    container->Reset();
    Send(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
    // The round left without the container (the language changed on the
    // results): in the menu the key is the menu's.
    container->SetContainerActive(false);
    sent.clear();
    PressBackKey();
    EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), 0);
    EXPECT_FALSE(container->backKeyLeaves());
}

TEST_F(UIGameplayTest, TheBackKeyThatGivesUpATextEntryDoesNotLeave) {
    Send(DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
    const struct {
        const char* what;
        bool sameFrame;
    } cases[] = {{"pressed and released in one frame", true}, {"held a frame", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A field takes the typing; the key gives it up (as the field does
        // when the key goes down).
        Engine::Input::setImeActive(true);
        Frame();
        Engine::Input::setImeActive(false);
        if (c.sameFrame) {
            Engine::Input::TapKey(Engine::KeyCode::Escape);
            Frame();
        } else {
            PressBackKey();
        }
        EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), 0);
        EXPECT_TRUE(container->backKeyLeaves());
    }
    // With no typing, the next press leaves.
    Engine::Input::TapKey(Engine::KeyCode::Escape);
    Frame();
    EXPECT_EQ(Count(DeckEvent::HIDE_CARDS), 1);
}

TEST_F(UIGameplayTest, ANewRoundsResetDropsWhatTheLastRoundLeftUnderWay) {
    // The glide away from half a pull: 580 units.
    const int glideFrames = int(std::ceil(580 / container->correctionSpeed * 60));
    const struct {
        const char* what;
        int framesBeforeLeaving;
        int countdowns;
    } cases[] = {{"left while gliding away", glideFrames / 2, 0},
                 {"left during the second before the menu", glideFrames + 15, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->Reset();
        sent.clear();
        Pull(0.5f * kFullPull);
        Frames(c.framesBeforeLeaving);
        // The round left another way (the focus was lost): the container
        // goes off, and on at the next round.
        container->SetContainerActive(false);
        container->SetContainerActive(true);
        container->Reset();
        EXPECT_EQ(Y(), 0);
        EXPECT_EQ(container->cardContainer->localScale().x, 1);
        Frames(200);
        EXPECT_EQ(Y(), 0);
        EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU), 0);
        EXPECT_EQ(Count(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED), c.countdowns);
    }
}

TEST_F(UIGameplayTest, TheRoundStateFindsItInTheRegistryAndSwitchesItOnAndOff) {
    registry.Register(container);
    IGameplayContainer& found = registry.Get<IGameplayContainer>();
    EXPECT_EQ(&found, static_cast<IGameplayContainer*>(container));
    found.SetContainerActive(false);
    EXPECT_FALSE(container->sceneObject()->activeSelf());
    found.SetContainerActive(true);
    EXPECT_TRUE(container->sceneObject()->activeSelf());
    EXPECT_FALSE(found.OnResultsScreen());
    Send(GameplayEvent::SHOW_RESULT_SCREEN);
    EXPECT_TRUE(found.OnResultsScreen());
    RoundScreenFixture::Send(GameplayEvent(DeckEvent::HIDE_FOR_RESULT_SCREEN, false));
    EXPECT_FALSE(found.OnResultsScreen());
}

}  // namespace
}  // namespace Charadix::RoundScreenTests
