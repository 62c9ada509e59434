// The round's machine as built: its nine states by name, the transitions
// between them, the photo-print deck's way back to the name entry, and the
// clean-up of the current sub-state; and the countdown's own timing.

#include "game/round/state/gameplay_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "tests/game/round/state/round_fixture.h"

namespace RoundTests {
namespace {

using namespace Charadix;
using P = DevicePose;

// Adds nothing to RoundFixture but a name to group these tests. Each TEST_F runs on a newly built
// fixture object, so its members start afresh every time.
class GameplayStateMachineTest : public RoundFixture {};

TEST_F(GameplayStateMachineTest, TheStatesAndTransitionsAreTheRoundsPath) {
    auto plain = AddDeck({"Lion"});
    auto photoPrint = AddPhotoPrintDeck({"Lion"}, "net.charadix.Deck.Winter");
    // One machine is built per deck kind. The deck decides three things below: where the
    // permission screen leads, whether the results have a way back to the name entry, and the
    // starting state.
    for (bool photo : {false, true}) {
        SCOPED_TRACE(photo ? "photo-print" : "plain");
        GameplayStateStateMachine m(&registry, true, photo ? photoPrint : plain);
        const std::vector<std::pair<std::string, Tavrix::State*>> named{
            {"START LEVEL", m.startLevelState},
            {"ASK PERMISSIONS", m.askForPermissionsState},
            {"LUMIGRAM CONFIG", m.lumigramState},
            {"ADJUST POSITION", m.initSetPositionState},
            {"COUNTDOWN", m.countdownState},
            {"SHOW CARD", m.showCardState},
            {"RESTORE POSITION", m.restorePositionState},
            {"SHOW RESULTS", m.showResultState},
            {"TIMES UP", m.timeUpState}};
        // The pointer looked up by name must be the very object the member holds, since the tests
        // use both ways to reach a state.
        for (const auto& [name, state] : named) EXPECT_EQ(m.GetState(name), state) << name;

        struct Edge {
            Tavrix::Transition* transition;
            Tavrix::State* from;
            Tavrix::State* to;
        };
        // One branch is cast to the base type because the two states are of different classes and
        // the conditional operator needs a common pointer type.
        Tavrix::State* afterPermission =
            photo ? static_cast<Tavrix::State*>(m.lumigramState) : m.initSetPositionState;
        // Showing a card and restoring the position form a loop, and both halves have their own
        // exit to "TIMES UP". A restart goes to "ADJUST POSITION", which is why "START LEVEL" is
        // entered at most once per round.
        const std::vector<Edge> edges{
            {m.startLevelState->onLevelStarted, m.startLevelState, m.initSetPositionState},
            {m.askForPermissionsState->onStartLevel, m.askForPermissionsState, afterPermission},
            {m.lumigramState->onStartLevel, m.lumigramState, m.initSetPositionState},
            {m.initSetPositionState->onPositionSet, m.initSetPositionState, m.countdownState},
            {m.countdownState->onCountdownComplete, m.countdownState, m.showCardState},
            {m.showCardState->onCardResolved, m.showCardState, m.restorePositionState},
            {m.showCardState->onTimeOff, m.showCardState, m.timeUpState},
            {m.restorePositionState->onPositionSet, m.restorePositionState, m.showCardState},
            {m.restorePositionState->onTimeOff, m.restorePositionState, m.timeUpState},
            {m.timeUpState->onComplete, m.timeUpState, m.showResultState},
            {m.showResultState->onRestartLevel, m.showResultState, m.initSetPositionState},
        };
        // The index is the failure message, so a number in the output is the row in the table
        // above. The null check has to be an ASSERT, because the next lines dereference the
        // transition.
        for (std::size_t i = 0; i < edges.size(); ++i) {
            ASSERT_NE(edges[i].transition, nullptr) << i;
            EXPECT_EQ(edges[i].transition->from(), edges[i].from) << i;
            EXPECT_EQ(edges[i].transition->to(), edges[i].to) << i;
            EXPECT_TRUE(edges[i].transition->performEventName().empty()) << i;
        }
        // Waiting for upright before the countdown, the end of the time
        // changes nothing.
        EXPECT_EQ(m.initSetPositionState->onTimeOff, nullptr);
        // Only the photo-print deck has a name to enter again after a grant. For a plain deck the
        // transition stays null, so the grant cannot move the machine.
        if (photo) {
            ASSERT_NE(m.showResultState->onGainPermission, nullptr);
            EXPECT_EQ(m.showResultState->onGainPermission->to(), m.lumigramState);
        } else {
            EXPECT_EQ(m.showResultState->onGainPermission, nullptr);
        }
        // With true as the second argument neither deck starts at the permission state, and the
        // photo-print deck bypasses "START LEVEL" altogether.
        EXPECT_EQ(m.startingState,
                  photo ? static_cast<Tavrix::State*>(m.lumigramState) : m.startLevelState);
    }
}

// Each call passes one null and one valid argument, so the exception can only come from the null
// one.
TEST_F(GameplayStateMachineTest, NeedsARegistryAndADeck) {
    auto deck = AddDeck({"Lion"});
    EXPECT_THROW(GameplayStateStateMachine(nullptr, true, deck), Engine::ArgumentNullException);
    EXPECT_THROW(GameplayStateStateMachine(&registry, true, nullptr),
                 Engine::ArgumentNullException);
}

TEST_F(GameplayStateMachineTest, CleanStopsOnlyWhatTheCurrentSubStateWaitsFor) {
    AddDeck({"Lion", "Elephant"});
    SetDebugRoundTime(2);
    // "ADJUST POSITION": the end of the time is no longer heard, upright
    // still is.
    Hold(P::FaceUp);
    // Half a second lying flat before the start makes "ADJUST POSITION" wait; an upright device
    // would pass straight through it.
    RunFor(0.5f);
    StartRound();
    ASSERT_EQ(SubState(), GameplaySetPositionState::kAdjustName);
    Machine().Clean();
    Hold(P::LandscapeLeft);
    EXPECT_TRUE(RunUntilSubState(GameplayCountdownState::kName));

    // "COUNTDOWN": the count that was started stops.
    ASSERT_TRUE(RunUntilEvent(GameplayEvent::START_COUNTDOWN));
    // Nothing may run between the event and this call, because the first number follows within
    // about a frame. The five seconds afterwards outlast the whole three-second count, so an empty
    // log means stopped and not merely late.
    Machine().Clean();
    RunFor(5.0f);
    EXPECT_EQ(Count("UPDATE_CARD_TEXT"), 0);
    EXPECT_EQ(SubState(), GameplayCountdownState::kName);
}

TEST_F(GameplayStateMachineTest, TheCountdownStartsOnceWhenTheInstructionHasBeenRead) {
    // No START_COUNTDOWN arrives by itself now, so the state rests until the test dispatches one
    // by hand.
    answerInstruction = false;
    AddDeck({"Lion"});
    StartRound();
    ASSERT_TRUE(RunUntilSubState(GameplayCountdownState::kName));
    RunFor(5.0f);
    EXPECT_EQ(Count("UPDATE_CARD_TEXT"), 0);

    GameplayEvent start(GameplayEvent::START_COUNTDOWN, gameplay->deckData());
    dispatcher.Dispatch(start);
    // Read before another frame is run, so this is the moment the count began.
    const float t0 = Engine::Time::time();
    RunFor(0.5f);
    // A restart here would add a number to the log or shift the later ones by half a second; the
    // size and time checks below catch either.
    dispatcher.Dispatch(start);  // a second one does not restart the count
    ASSERT_TRUE(RunUntilSubState(GameplayShowCardState::kName, 5.0f));
    std::vector<std::pair<std::string, float>> counts;
    for (const Logged& l : log)
        if (l.name == "UPDATE_CARD_TEXT") counts.emplace_back(l.cardText, l.at - t0);
    ASSERT_EQ(counts.size(), 3u);
    // "3" is due at 0 s, "2" at 1 s and "1" at 2 s, and the round's time starts at 3 s. The
    // tolerance of one and a half frames is there because events can only fall on a frame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counts[i].first, std::to_string(3 - i));
        EXPECT_NEAR(counts[i].second, static_cast<float>(i), 1.5f * kFrame);
    }
    EXPECT_NEAR(Find("START_GAMEPLAY_TIME")->at - t0, 3.0f, 1.5f * kFrame);
    // The counter does reach 0, but no "0" is shown: the log holds three texts only.
    EXPECT_EQ(Machine().countdownState->currentCount, 0);
}

}  // namespace
}  // namespace RoundTests
