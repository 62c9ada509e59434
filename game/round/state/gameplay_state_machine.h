#pragma once
// The round's own state machine: nine sub-states, made afresh for every
// entry into the round, and the transitions between them:
//
//   START LEVEL -> ADJUST POSITION -> COUNTDOWN -> SHOW CARD
//   SHOW CARD <-> RESTORE POSITION, either -> TIMES UP when the time ends
//   TIMES UP -> SHOW RESULTS -> ADJUST POSITION (another round)
//   ASK PERMISSIONS (only ever a start) -> LUMIGRAM CONFIG or ADJUST POSITION
//   LUMIGRAM CONFIG -> ADJUST POSITION; SHOW RESULTS -> LUMIGRAM CONFIG
//
// It starts in "LUMIGRAM CONFIG" for a photo-print deck and in "START
// LEVEL" otherwise, except that a device that can record but may not yet
// starts in "ASK PERMISSIONS". Every transition is a plain one, performed
// by its source state.

#include <memory>

#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/round/state/round_end_states.h"
#include "game/round/state/round_play_states.h"
#include "game/round/state/round_start_states.h"

namespace Charadix {

class DeckData;

class GameplayStateStateMachine final : public Tavrix::StateMachine {
  public:
    // ArgumentNullException naming "gameComponents" or "deck" for none.
    GameplayStateStateMachine(Tavrix::GameComponents* gameComponents, bool hasRecordingPermission,
                              const std::shared_ptr<DeckData>& deck);

    // In the order they were made, which is the machine's state order.
    GameplayStartLevelState* startLevelState = nullptr;
    GameplayAskCameraPermissionsState* askForPermissionsState = nullptr;
    GameplayLumigramState* lumigramState = nullptr;
    GameplaySetPositionState* initSetPositionState = nullptr;
    GameplayCountdownState* countdownState = nullptr;
    GameplayShowCardState* showCardState = nullptr;
    GameplaySetPositionState* restorePositionState = nullptr;
    GameplayShowResultsState* showResultState = nullptr;
    GameplayTimesUpState* timeUpState = nullptr;
    Tavrix::State* startingState = nullptr;

    // The current sub-state, when there is one.
    GameplaySubState* CurrentSubState() const;
    // Stops the current sub-state's pending timer and onward listeners when
    // it has any (see ICleanableState); otherwise nothing.
    void Clean();
    // Every sub-state lets go of its listeners and timed calls: the machine
    // is done with and will only be dropped.
    void Release();
};

}  // namespace Charadix
