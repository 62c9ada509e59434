#include "game/common/gameplay_state_data.h"

namespace Charadix {

std::string GameplayStateData::ToString() const {
    return "GameplayStateData(" + deckId + ", " + (allowRecording ? "True" : "False") + ")";
}

}  // namespace Charadix
