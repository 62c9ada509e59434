#pragma once
// `charadix`: the game in its window (app/game_window.h), played until the
// window is closed or the game quits; `charadix --headless`: the game
// itself with no window. Its scene, the start-up and the application flow
// run in frames driven by the engine, each state said on the terminal as
// it is entered, until the main menu; with a deck and a script (--play
// DECK --script FILE) one round of that deck is played from the menu to
// its results, which are printed.
//
// The content is served (or pointed at) by the caller's startContent, the
// same way the catalogue's content road gets it.

#include <functional>
#include <optional>
#include <string>

#include "game/common/debug_settings.h"
#include "game/flow/play/play_script.h"

namespace Charadix::App {

class GameWindow;

struct GameRunOptions {
    // In the game's window, until it is closed; else headless.
    bool window = false;
    // The window fills the screen (--fullscreen).
    bool fullscreen = false;
    // For test harnesses only: the window is one of SDL's offscreen driver,
    // which needs no display, and each of its frames ends with
    // afterWindowFrame, from which the harness injects what a player does.
    bool offscreenWindow = false;
    std::function<void(GameWindow&)> afterWindowFrame;
    // The test-pattern camera in place of the webcams (--fake-camera).
    bool fakeCamera = false;
    // Nothing is sent: every request is answered as unreachable.
    bool offline = false;
    // --play DECK: a deck id or its short id ("Animals"); empty: no round.
    std::string playDeck;
    // --script FILE, read: the round's poses.
    std::optional<PlayScript> script;
    // --screenshot-tour DIR: the screens into DIR (app/screenshot_tour.h);
    // empty: no tour.
    std::string tourFolder;
    // --round-seconds: over the developer's round choices of the settings.
    std::optional<int> roundSeconds;
    // --debug-tools: the developer tools' panel over the game.
    bool debugTools = false;
    // Headless: each frame lasts this many seconds of game time and the
    // next starts at once, on the manual clock the caller installed, so the
    // start's fixed waits (the splash's hold, the loading's delays, the
    // views' animations) cost frames rather than wall time. For measuring
    // the start's own work; 0: the frames keep the real clock's pace.
    float fixedFrameSeconds = 0;
    // Headless: called once when the main menu shows, before the run goes
    // on or ends (a benchmark draws the menu's first frame there).
    std::function<void()> onMenuShown;
    // Serves the content or points the content settings at it: the step's
    // text; a problem the user must know about goes to `problem`.
    std::function<std::string(std::string& problem)> startContent;
    std::function<void()> stopContent;
    // Checks the data folder and holds it for this process once the run
    // knows which folder it uses; the exit status when it can't (0: go on).
    std::function<int()> takeDataFolder;
};

// The script file's poses; none, and why, for a file that can't be read or
// is not a script.
std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string* error);

// Headless: 0 once the main menu is reached (or, playing, once the
// results are printed); 1 when it is not, or the preferences could not be
// saved; 2 when the deck to play is not among the loaded ones. In the
// window: 0 once it is closed or the game quit with the preferences saved,
// 1 when no window could be opened (the reason and --headless said) or
// the preferences could not be saved.
int RunGame(const GameRunOptions& options);

}  // namespace Charadix::App
