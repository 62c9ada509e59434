#pragma once
// What the developer screens' programs share: reading the options every one
// of them takes (--screenshot FILE.png, --size WIDTHxHEIGHT, and the steps
// --seconds S and --press NAME, taken in the order given), and running a
// screen either in a window until it quits, or headless on a manual clock
// (frames of 0.1 s) and written as a PNG after the steps.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Charadix::DevScreens {

struct ScreenOptions {
    std::string screenshot;           // empty: a window
    int width = 1920, height = 1280;  // pixels; a window without --size is 1200 x 800
    bool sizeGiven = false;
    // After the screen's first frame, in order: a span of seconds to run,
    // or a button to press by its object name. Without any, a screenshot
    // is taken after one second.
    struct Step {
        float seconds = 0;
        std::string press;  // empty: a span
    };
    std::vector<Step> steps;
};

// Takes the shared options out of `args`, leaving the program's own. A bad
// value gives nothing, and why.
std::optional<ScreenOptions> TakeScreenOptions(std::vector<std::string>& args, std::string* error);
std::optional<float> ParseSeconds(std::string_view text);

// The engine's frame loop around the screen `build` makes; the presses
// happen after the first frame. Headless it writes the picture and prints
// its path. The program's exit code.
int RunScreen(const std::string& program, const std::string& title, const ScreenOptions& options,
              const std::function<void()>& build);

// "charadix-...: <message>" on standard error, and the usage after it; 2.
int UsageError(const std::string& program, const std::string& message, const char* usage);

}  // namespace Charadix::DevScreens
