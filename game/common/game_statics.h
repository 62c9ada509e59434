#pragma once
// Process-wide facts about how the game runs, set once at start-up.

namespace Charadix {

class GameStatics {
  public:
    GameStatics() = delete;

    // Set by the start-up's device-settings step when the device's memory
    // is below 2500 MB and below 3500 MB respectively.
    static inline bool lowMemoryMode = false;
    static inline bool clearMemoryOnGameplay = false;
};

}  // namespace Charadix
