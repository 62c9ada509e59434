// Whole rounds through the round's application state: the events a round
// sends from the menu's hand-over to the results, on the bundled deck's
// cards, with a scripted device pose and the manual clock; and the end of
// the time: a round time of 0, the low-time warning loop, the cards running
// out, the time running out between two cards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_session_result.h"
#include "tests/game/round/state/round_fixture.h"

namespace RoundTests {
namespace {

using namespace Charadix;
using P = DevicePose;

class GameplayRoundTest : public RoundFixture {};

// One frame of slack either side: an event of a timed step comes in the
// first frame at or after its moment.
constexpr float kSlack = 1.5f * (1.0f / 60.0f);

TEST_F(GameplayRoundTest, AWholeRoundSendsItsEventsInOrderAndOnTime) {
    auto deck = AddBundledAnimalsDeck();
    // Upright through the start, the instruction and the countdown; then ten
    // times a tip down (correct) and a tip up (pass), each followed by the
    // device upright again; then upright to the end.
    motion->Pose(P::LandscapeLeft, 330);
    for (int i = 0; i < 10; ++i)
        motion->Pose(P::FaceDown, 30).Pose(P::LandscapeLeft, 30).Pose(P::FaceUp, 30).Pose(
            P::LandscapeLeft, 30);
    motion->Pose(P::LandscapeLeft);

    StartRound();
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_GAMEPLAY_TIME, 10.0f));
    // The countdown sounded once a count.
    EXPECT_EQ(Playing(SoundID::Countdown), 3);
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::SHOW_RESULT_SCREEN, 70.0f));

    const std::vector<std::string> opening{
        "INIT_GAMEPLAY",     "HIDE_CURRENT_DECK",           "SHOW_OVERLAY",    "SHOW_INITIAL_CARD",
        "SET_POSITION_SHOWN", "START_PRIMARY_GAMEPLAY_LOOP", "SHOW_INSTRUCTION", "START_COUNTDOWN",
        "UPDATE_CARD_TEXT",  "UPDATE_CARD_TEXT",            "UPDATE_CARD_TEXT", "START_GAMEPLAY_TIME",
        "SHOW_NEW_CARD"};
    const std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + opening.size()), opening);

    const Logged* init = Find("INIT_GAMEPLAY");
    EXPECT_TRUE(init->hasDeck && init->hasSettings);
    EXPECT_EQ(Find("SHOW_INSTRUCTION")->cardText, "Get ready!");

    // The count: "3", "2", "1" at 0, 1 and 2 s after "START_COUNTDOWN", the
    // round time at 3 s, the first card with it.
    const float countdown = Find("START_COUNTDOWN")->at;
    EXPECT_NEAR(countdown - Find("SHOW_INSTRUCTION")->at, GameplayManager::kInstructionDelay,
                kSlack);
    std::vector<std::string> counts;
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const Logged* count = Find("UPDATE_CARD_TEXT", from);
        ASSERT_NE(count, nullptr);
        counts.push_back(count->cardText);
        EXPECT_NEAR(count->at - countdown, static_cast<float>(i), kSlack) << count->cardText;
        from = static_cast<std::size_t>(count - log.data()) + 1;
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    const float roundStart = Find("START_GAMEPLAY_TIME")->at;
    EXPECT_NEAR(roundStart - countdown, 3.0f, kSlack);
    EXPECT_EQ(Find("SHOW_NEW_CARD")->cardText, "Lion");
    EXPECT_EQ(Find("SHOW_NEW_CARD")->at, roundStart);

    // The cards: every verdict the script made, on the card on show, each
    // followed by the wait for upright and the next card.
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i)
        for (const char* verdict : {"PASSWORD_CORRECT", "PASSWORD_PASSED"})
            for (const char* name : {"SHOW_NEW_CARD", verdict, "SET_POSITION_SHOWN"})
                expected.push_back(name);
    expected.push_back("SHOW_NEW_CARD");
    expected.push_back("GAMEPLAY_TIME_END");
    expected.push_back("TIMES_UP");
    expected.push_back("SHOW_NEW_CARD");
    expected.push_back("SHOW_RESULT_SCREEN");
    EXPECT_EQ(std::vector<std::string>(names.begin() + opening.size() - 1, names.end()), expected);

    // The end: the time is up 60 s after it started, the times-up card,
    // the results 3.5 s later.
    const Logged* timesUp = Find("TIMES_UP");
    EXPECT_NEAR(timesUp->at - roundStart, 60.0f, kSlack);
    const Logged* timeUpCard = Find("SHOW_NEW_CARD", static_cast<std::size_t>(timesUp - log.data()));
    EXPECT_EQ(timeUpCard->cardText, "Time's up!");
    EXPECT_EQ(timeUpCard->cardID, "");
    const Logged* results = Find("SHOW_RESULT_SCREEN");
    EXPECT_NEAR(results->at - timesUp->at, 3.5f, kSlack);
    EXPECT_TRUE(results->hasResults);
    EXPECT_EQ(SubState(), GameplayShowResultsState::kName);

    // The time counted down to 0 once a frame, and stopped there.
    float last = 61.0f;
    int updates = 0;
    for (const Logged& l : log) {
        if (l.name != "UPDATE_TIME") continue;
        EXPECT_LT(l.time, last);
        last = l.time;
        ++updates;
    }
    EXPECT_EQ(last, 0.0f);
    EXPECT_NEAR(updates, 3600, 2);

    // The results: one entry per card shown, in order, with its verdict.
    const GameplaySessionResult& session = *gameplay->sessionResult();
    ASSERT_EQ(session.results.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(session.results[i]->password, deck->GetLocalizedData("en")->cards[i].text());
        EXPECT_EQ(session.results[i]->isCorrect, i < 20 && i % 2 == 0) << i;
    }
    EXPECT_EQ(Playing(SoundID::TimeLowLoop), 0);

    // The recorder: prepared with the countdown, stopped as finished 3 s
    // after the time was up; its file becomes the results' replay.
    EXPECT_EQ(recorder.initCalls, 1);
    EXPECT_EQ(recorder.stops, std::vector<bool>{false});
    EXPECT_TRUE(session.hasReplay);
    recorder.Finish("/data/recording_round.mp4");
    EXPECT_EQ(session.previewFileUrl(), "/data/recording_round.mp4");
}

}  // namespace
}  // namespace RoundTests
