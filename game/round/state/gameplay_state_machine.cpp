/*
 * Builds the round's graph of sub-states: the constructor makes them, picks the starting one from
 * the deck and the recording permission, and gives each state the transitions it may perform. It
 * does not enter the start itself; the owner does that with startingState. Afterwards the machine
 * only finds the current sub-state, cleans it, or releases all of them when the round is over.
 */
#include "game/round/state/gameplay_state_machine.h"

#include "engine/core/errors.h"
#include "game/content/decks/deck_data.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

GameplayStateStateMachine::GameplayStateStateMachine(Tavrix::GameComponents* gameComponents,
                                                     bool hasRecordingPermission,
                                                     const std::shared_ptr<DeckData>& deck) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    if (!deck) throw Engine::ArgumentNullException("deck");
    name("Gameplay");

    startLevelState = &MakeState<GameplayStartLevelState>(gameComponents);
    askForPermissionsState = &MakeState<GameplayAskCameraPermissionsState>(gameComponents);
    lumigramState = &MakeState<GameplayLumigramState>(gameComponents);
    // The same class serves twice under different names: this one leads on to the countdown,
    // restorePositionState back to the cards.
    initSetPositionState =
        &MakeState<GameplaySetPositionState>(gameComponents, GameplaySetPositionState::kAdjustName);
    countdownState = &MakeState<GameplayCountdownState>(gameComponents);
    showCardState = &MakeState<GameplayShowCardState>(gameComponents);
    restorePositionState = &MakeState<GameplaySetPositionState>(
        gameComponents, GameplaySetPositionState::kRestoreName);
    showResultState = &MakeState<GameplayShowResultsState>(gameComponents);
    timeUpState = &MakeState<GameplayTimesUpState>(gameComponents);

    const bool photoPrint = deck->isChristmasSpecial();
    // The cast gives both branches one type; pointers to two different sub-state classes have no
    // common type of their own.
    startingState = photoPrint ? static_cast<Tavrix::State*>(lumigramState) : startLevelState;
    // Overrides either start. A photo-print deck without permission begins by asking and reaches
    // lumigramState through onStartLevel below; on a device that cannot record the question is
    // skipped.
    if (!hasRecordingPermission && RecordingSupport::IsRecordingSupported())
        startingState = askForPermissionsState;

    startLevelState->onLevelStarted = &startLevelState->MakeTransition(initSetPositionState);
    askForPermissionsState->onStartLevel = &askForPermissionsState->MakeTransition(
        photoPrint ? static_cast<Tavrix::State*>(lumigramState) : initSetPositionState);
    lumigramState->onStartLevel = &lumigramState->MakeTransition(initSetPositionState);
    // onTimeOff stays unset for this instance, as the round time has not begun while the first
    // position is taken up.
    initSetPositionState->onPositionSet = &initSetPositionState->MakeTransition(countdownState);
    countdownState->onCountdownComplete = &countdownState->MakeTransition(showCardState);
    showCardState->onCardResolved = &showCardState->MakeTransition(restorePositionState);
    showCardState->onTimeOff = &showCardState->MakeTransition(timeUpState);
    restorePositionState->onPositionSet = &restorePositionState->MakeTransition(showCardState);
    restorePositionState->onTimeOff = &restorePositionState->MakeTransition(timeUpState);
    timeUpState->onComplete = &timeUpState->MakeTransition(showResultState);
    // Another round goes on in this same machine, past the start screens and the permission
    // question.
    showResultState->onRestartLevel = &showResultState->MakeTransition(initSetPositionState);
    // For other decks onGainPermission stays null, so there is no way from the results to
    // lumigramState.
    if (photoPrint)
        showResultState->onGainPermission = &showResultState->MakeTransition(lumigramState);
}

GameplaySubState* GameplayStateStateMachine::CurrentSubState() const {
    // The cast yields null when no state is current, so callers must check the result.
    return dynamic_cast<GameplaySubState*>(CurrentState());
}

void GameplayStateStateMachine::Clean() {
    // ICleanableState is not a base of GameplaySubState, so the current state is asked at run time
    // whether it has it; a null state simply fails the cast.
    if (auto* cleanable = dynamic_cast<ICleanableState*>(CurrentState())) cleanable->Clean();
}

void GameplayStateStateMachine::Release() {
    // Goes through all nine, not just the current one, so that no listener of any sub-state
    // outlives the round. The casts give the list a single element type.
    for (GameplaySubState* state : {static_cast<GameplaySubState*>(startLevelState),
                                    static_cast<GameplaySubState*>(askForPermissionsState),
                                    static_cast<GameplaySubState*>(lumigramState),
                                    static_cast<GameplaySubState*>(initSetPositionState),
                                    static_cast<GameplaySubState*>(countdownState),
                                    static_cast<GameplaySubState*>(showCardState),
                                    static_cast<GameplaySubState*>(restorePositionState),
                                    static_cast<GameplaySubState*>(showResultState),
                                    static_cast<GameplaySubState*>(timeUpState)})
        state->Release();
}

}  // namespace Charadix
