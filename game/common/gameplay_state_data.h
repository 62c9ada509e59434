#pragma once
// What the main menu hands the round: the chosen deck and whether the round
// may record. The menu stores it in the application flow's value cache under
// kCacheKey just before the flow moves to the round, and the round takes it
// out (and so removes it) when it begins.

#include <string>

#include "engine/core/value.h"

namespace Charadix {

class GameplayStateData final : public Engine::ValueObject {
  public:
    static constexpr const char* kCacheKey = "GameplayStateData";

    GameplayStateData(std::string deckId, bool allowRecording)
        : deckId(std::move(deckId)), allowRecording(allowRecording) {}

    std::string deckId;
    bool allowRecording = true;

    // "GameplayStateData(<deck id>, <allowRecording>)"
    std::string ToString() const override;
};

}  // namespace Charadix
