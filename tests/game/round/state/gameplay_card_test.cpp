// One card on show: the verdicts the pose gives (face down correct, face
// up pass), the upright the device must show first, the wait between two
// cards, and the developer's verdict events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_session_result.h"
#include "tests/game/round/state/round_fixture.h"

namespace RoundTests {
namespace {

using namespace Charadix;
using P = DevicePose;

// Plays a round up to a card, then turns the held pose or sends debug events, and checks the
// sub-state and the logged events. A verdict moves the round from the card to the wait for
// upright, and landscape left moves it on to the next card. A verdict counts only once landscape
// left has been read during the card on show. The pose is filtered, so a newly held one takes some
// frames to be read.
class GameplayCardTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // In play order the first card is Lion and the second Elephant, which the tests check by
        // name.
        AddDeck({"Lion", "Elephant", "Giraffe", "Penguin"})->playInOrder = true;
    }
    // Frames until the filtered pose is `held` (the hold it needs).
    void HoldUntilRead(P held) {
        Hold(held);
        // The limit of 60 frames turns a pose that is never read into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 60 && pose->orientation() != held; ++i) Frame(kFrame);
        ASSERT_EQ(pose->orientation(), held);
    }
};

TEST_F(GameplayCardTest, TheTipGivesTheVerdictOnTheCardOnShow) {
    struct Case {
        P tip;
        const char* verdict;
        bool correct;
        SoundID sound;
    };
    for (const Case& c : {Case{P::FaceDown, "PASSWORD_CORRECT", true, SoundID::CardCorrect},
                          Case{P::FaceUp, "PASSWORD_PASSED", false, SoundID::CardPass}}) {
        SCOPED_TRACE(c.verdict);
        // From the second case on, the previous round is still waiting for upright and must be
        // left before a new one can start.
        if (FlowState() == GameplayState::kName) SendBackToMainMenu();
        // Cleared after the way back to the menu, so that Find sees the new round's events only.
        log.clear();
        PlayToFirstCard();
        HoldUntilRead(c.tip);

        const Logged* verdict = Find(c.verdict);
        ASSERT_NE(verdict, nullptr);
        EXPECT_EQ(verdict->cardText, "Lion");
        EXPECT_EQ(verdict->cardID, "1");
        EXPECT_EQ(Playing(c.sound), 1);
        EXPECT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
        ASSERT_EQ(gameplay->sessionResult()->results.size(), 1u);
        EXPECT_EQ(gameplay->sessionResult()->results[0]->isCorrect, c.correct);
        // Every other pose changes nothing.
        for (P other : {P::Portrait, P::PortraitUpsideDown, P::LandscapeRight}) {
            Hold(other);
            RunFor(0.5f);
            EXPECT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
        }
    }
}

TEST_F(GameplayCardTest, FaceDownHeldThroughTheCountdownDoesNotJudgeTheFirstCard) {
    Hold(P::LandscapeLeft);
    StartRound();
    ASSERT_TRUE(RunUntilSubState(GameplayCountdownState::kName));
    // The tip is already read before the first card appears, so the card starts without having
    // seen the device upright.
    HoldUntilRead(P::FaceDown);
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName));
    EXPECT_EQ(pose->orientation(), P::FaceDown);
    RunFor(2.0f);
    EXPECT_EQ(Count("PASSWORD_CORRECT"), 0);
    EXPECT_EQ(SubState(), GameplayShowCardState::kName);

    // Upright gives no verdict itself but makes the card ready for one, so the same tip that was
    // ignored before now counts.
    HoldUntilRead(P::LandscapeLeft);
    EXPECT_EQ(Count("PASSWORD_CORRECT"), 0);
    HoldUntilRead(P::FaceDown);
    ASSERT_EQ(Count("PASSWORD_CORRECT"), 1);
    EXPECT_EQ(Find("PASSWORD_CORRECT")->cardText, "Lion");
}

TEST_F(GameplayCardTest, UprightAgainShowsTheNextCardInTheSameFrame) {
    PlayToFirstCard();
    HoldUntilRead(P::FaceDown);
    ASSERT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
    // Time alone does not bring the next card while the device stays face down.
    RunFor(1.0f);
    EXPECT_EQ(Count("SHOW_NEW_CARD"), 1);

    Hold(P::LandscapeLeft);
    // The sub-state is checked before every frame, so the change may come no earlier than the
    // frame in which the filter first reads upright.
    while (pose->orientation() != P::LandscapeLeft) {
        EXPECT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
        Frame(kFrame);
    }
    EXPECT_EQ(SubState(), GameplayShowCardState::kName);
    ASSERT_EQ(Count("SHOW_NEW_CARD"), 2);
    EXPECT_EQ(log.back().name, "SHOW_NEW_CARD");
    EXPECT_EQ(log.back().cardText, "Elephant");
    // The clock has not moved since that frame, so equal times prove the card came within it.
    EXPECT_EQ(log.back().at, Engine::Time::time());
}

TEST_F(GameplayCardTest, TheDevelopersVerdictsFollowTheSameRule) {
    Hold(P::LandscapeLeft);
    StartRound();
    ASSERT_TRUE(RunUntilSubState(GameplayCountdownState::kName));
    // Face up through the countdown makes the card start without upright, the case in which the
    // debug events must be ignored.
    HoldUntilRead(P::FaceUp);
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName));
    // Not upright yet during this card: ignored.
    Send(DebugEvent::SET_PASSWORD_CORRECT);
    Send(DebugEvent::SET_PASSWORD_PASSED);
    EXPECT_EQ(SubState(), GameplayShowCardState::kName);
    EXPECT_EQ(Count("PASSWORD_CORRECT") + Count("PASSWORD_PASSED"), 0);

    HoldUntilRead(P::LandscapeLeft);
    Send(DebugEvent::SET_PASSWORD_PASSED);
    EXPECT_EQ(Count("PASSWORD_PASSED"), 1);
    EXPECT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
    // Outside the card they are not heard.
    Send(DebugEvent::SET_PASSWORD_CORRECT);
    EXPECT_EQ(Count("PASSWORD_CORRECT"), 0);
    // The device is still held upright from before, so a single frame is enough to reach the next
    // card.
    Frame(kFrame);
    ASSERT_EQ(SubState(), GameplayShowCardState::kName);
    Send(DebugEvent::SET_PASSWORD_CORRECT);
    EXPECT_EQ(Find("PASSWORD_CORRECT")->cardText, "Elephant");
    // Two results, one per card: the event sent during the wait was dropped, not kept for the next
    // card.
    EXPECT_EQ(gameplay->sessionResult()->results.size(), 2u);
    EXPECT_TRUE(gameplay->sessionResult()->results[1]->isCorrect);
}

}  // namespace
}  // namespace RoundTests
