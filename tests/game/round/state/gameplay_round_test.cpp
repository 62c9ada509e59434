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
        motion->Pose(P::FaceDown, 30)
            .Pose(P::LandscapeLeft, 30)
            .Pose(P::FaceUp, 30)
            .Pose(P::LandscapeLeft, 30);
    motion->Pose(P::LandscapeLeft);

    StartRound();
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_GAMEPLAY_TIME, 10.0f));
    // The countdown sounded once a count.
    EXPECT_EQ(Playing(SoundID::Countdown), 3);
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::SHOW_RESULT_SCREEN, 70.0f));

    const std::vector<std::string> opening{
        "INIT_GAMEPLAY",     "HIDE_CURRENT_DECK",  "SHOW_OVERLAY",
        "SHOW_INITIAL_CARD", "SET_POSITION_SHOWN", "START_PRIMARY_GAMEPLAY_LOOP",
        "SHOW_INSTRUCTION",  "START_COUNTDOWN",    "UPDATE_CARD_TEXT",
        "UPDATE_CARD_TEXT",  "UPDATE_CARD_TEXT",   "START_GAMEPLAY_TIME",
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
    const Logged* timeUpCard =
        Find("SHOW_NEW_CARD", static_cast<std::size_t>(timesUp - log.data()));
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

TEST_F(GameplayRoundTest, ARoundTimeOfZeroEndsOnTheFirstTimerFrame) {
    AddDeck({"Lion", "Elephant"});
    SetDebugRoundTime(0);
    StartRound();
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_GAMEPLAY_TIME, 10.0f));
    const std::size_t start = static_cast<std::size_t>(Find("START_GAMEPLAY_TIME") - log.data());
    const float roundStart = log[start].at;
    // Before the round time, no timer frame at all.
    for (std::size_t i = 0; i < start; ++i) EXPECT_NE(log[i].name, "UPDATE_TIME") << i;
    // The first timer frame: this one or the next, as the frame's order of
    // updates has it.
    if (!Find("UPDATE_TIME")) Frame(kFrame);
    ASSERT_NE(Find("UPDATE_TIME"), nullptr);
    EXPECT_LE(Find("UPDATE_TIME")->at - roundStart, kSlack);
    EXPECT_EQ(Find("TIMES_UP")->at, Find("UPDATE_TIME")->at);

    EXPECT_EQ(NamesFrom(start, true),
              (std::vector<std::string>{"START_GAMEPLAY_TIME", "SHOW_NEW_CARD", "UPDATE_TIME",
                                        "GAMEPLAY_TIME_END", "TIMES_UP", "SHOW_NEW_CARD"}));
    EXPECT_EQ(Find("UPDATE_TIME")->time, 0.0f);
    EXPECT_EQ(SubState(), GameplayTimesUpState::kName);
    EXPECT_FALSE(gameplay->isTimerOn());
    EXPECT_EQ(Playing(SoundID::TimeLowLoop), 0);
    Frame(kFrame);
    EXPECT_EQ(Count("UPDATE_TIME"), 1);
}

// How the warning loop ends.
enum class LoopEnd { TimeRunsOut, CardsSlideAway, BackToTheMenu };

class WarningLoopTest : public RoundFixture, public testing::WithParamInterface<LoopEnd> {};

TEST_P(WarningLoopTest, StartsOnceAtTenSecondsAndStopsAtTheEnd) {
    const LoopEnd end = GetParam();
    {
        AddDeck({"Lion", "Elephant", "Giraffe"});
        SetDebugRoundTime(12);
        PlayToFirstCard();

        // Silent until the first frame at 10 s or less, playing from it.
        float timeLeft = 12.0f;
        while (timeLeft > GameplayState::kWarningTimeLeft) {
            EXPECT_EQ(Playing(SoundID::TimeLowLoop), 0) << timeLeft;
            Frame(kFrame);
            timeLeft = gameplay->gameplayTimeLeft();
        }
        EXPECT_EQ(Playing(SoundID::TimeLowLoop), 1);
        EXPECT_TRUE(gameplay->warningLoopPlaying());
        RunFor(1.0f);
        EXPECT_EQ(Playing(SoundID::TimeLowLoop), 1) << "started again";

        switch (end) {
            case LoopEnd::TimeRunsOut:
                ASSERT_TRUE(RunUntilEvent(GameplayEvent::GAMEPLAY_TIME_END));
                break;
            case LoopEnd::CardsSlideAway:
                Send(DeckEvent::HIDE_CARDS);
                EXPECT_EQ(Playing(SoundID::TimeLowLoop), 0);
                // The time runs on while the screen slides away; the loop
                // stays off.
                RunFor(1.0f);
                EXPECT_TRUE(gameplay->isTimerOn());
                break;
            case LoopEnd::BackToTheMenu:
                SendBackToMainMenu();
                EXPECT_EQ(FlowState(), "mainMenu");
                break;
        }
        EXPECT_EQ(Playing(SoundID::TimeLowLoop), 0);
        EXPECT_FALSE(gameplay->warningLoopPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, WarningLoopTest,
                         testing::Values(LoopEnd::TimeRunsOut, LoopEnd::CardsSlideAway,
                                         LoopEnd::BackToTheMenu),
                         [](const testing::TestParamInfo<LoopEnd>& info) {
                             switch (info.param) {
                                 case LoopEnd::TimeRunsOut:
                                     return std::string("TimeRunsOut");
                                 case LoopEnd::CardsSlideAway:
                                     return std::string("CardsSlideAway");
                                 case LoopEnd::BackToTheMenu:
                                     return std::string("BackToTheMenu");
                             }
                             return std::string();
                         });

TEST_F(GameplayRoundTest, APlayInOrderDeckShownToItsEndEndsTheRound) {
    auto deck = AddDeck({"Lion", "Elephant"});
    deck->playInOrder = true;
    PlayToFirstCard();
    Send(DebugEvent::SET_PASSWORD_CORRECT);
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName));
    const std::size_t second = log.size() - 1;
    EXPECT_EQ(log[second].cardText, "Elephant");
    Send(DebugEvent::SET_PASSWORD_PASSED);
    ASSERT_TRUE(RunUntilSubState(GameplayTimesUpState::kName));

    EXPECT_EQ(NamesFrom(second),
              (std::vector<std::string>{"SHOW_NEW_CARD", "PASSWORD_PASSED", "SET_POSITION_SHOWN",
                                        "OUT_OF_PASSWORDS", "GAMEPLAY_TIME_END", "TIMES_UP",
                                        "SHOW_NEW_CARD"}));
    EXPECT_FALSE(gameplay->isTimerOn());
    const auto& results = gameplay->sessionResult()->results;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0]->isCorrect);
    EXPECT_FALSE(results[1]->isCorrect);

    // Leaving afterwards is no early end: the timer is off.
    ASSERT_TRUE(RunUntilSubState(GameplayShowResultsState::kName));
    SendBackToMainMenu();
    EXPECT_EQ(FlowState(), "mainMenu");
    EXPECT_EQ(Count("END_GAMEPLAY_EARLY"), 0);
}

TEST_F(GameplayRoundTest, TheTimeRunningOutBetweenTwoCardsEndsTheRound) {
    AddDeck({"Lion", "Elephant", "Giraffe"});
    SetDebugRoundTime(3);
    PlayToFirstCard();
    Hold(P::FaceDown);
    ASSERT_TRUE(RunUntilSubState(GameplaySetPositionState::kRestoreName));
    // Face down held there does nothing more.
    RunFor(1.0f);
    EXPECT_EQ(SubState(), GameplaySetPositionState::kRestoreName);
    EXPECT_EQ(Count("PASSWORD_CORRECT"), 1);

    ASSERT_TRUE(RunUntilEvent(GameplayEvent::GAMEPLAY_TIME_END, 3.0f));
    EXPECT_EQ(SubState(), GameplayTimesUpState::kName);
    EXPECT_EQ(Names().back(), "SHOW_NEW_CARD");
    EXPECT_EQ(log.back().cardText, "Time's up!");
    EXPECT_EQ(gameplay->sessionResult()->results.size(), 1u);
}

}  // namespace
}  // namespace RoundTests
