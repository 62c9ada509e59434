#pragma once
// `charadix --headless`: the game itself with no window. Its scene, the
// start-up and the application flow run in frames driven by the engine,
// each state said on the terminal as it is entered, until the main menu;
// with a deck and a script (--play DECK --script FILE) one round of that
// deck is played from the menu to its results, which are printed.
//
// The content is served (or pointed at) by the caller's startContent, the
// same way the catalogue's content road gets it.

#include <functional>
#include <optional>
#include <string>

#include "game/common/debug_settings.h"
#include "game/flow/play/play_script.h"

namespace Charadix::App {

struct GameRunOptions {
    // Nothing is sent: every request is answered as unreachable.
    bool offline = false;
    // --play DECK: a deck id or its short id ("Animals"); empty: no round.
    std::string playDeck;
    // --script FILE, read: the round's poses.
    std::optional<PlayScript> script;
    // The developer's round choices (--round-seconds, and the settings').
    DebugOptions debug;
    // Serves the content or points the content settings at it: the step's
    // text; a problem the user must know about goes to `problem`.
    std::function<std::string(std::string& problem)> startContent;
    std::function<void()> stopContent;
};

// The script file's poses; none, and why, for a file that can't be read or
// is not a script.
std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string* error);

// 0 once the main menu is reached (or, playing, once the results are
// printed); 1 when it is not, or the preferences could not be saved; 2
// when the deck to play is not among the loaded ones.
int RunGame(const GameRunOptions& options);

}  // namespace Charadix::App
