#pragma once
// A scripted round's poses by time: what the player at the forehead does,
// written down so a round can be played without anyone holding anything.
//
// The text holds one pose a line, "SECONDS POSE":
//
//     # Two correct, one pass.
//     0     upright
//     1.5   down      # correct
//     2.5   upright
//     4     up        # pass
//     5     upright
//
//   SECONDS  seconds of round time, counted from the first card (the end
//            of the 3-2-1 countdown): digits with an optional fraction
//            ("2", "2.25"), from 0 to 3600, each line later than the one
//            before;
//   POSE     upright (held at the forehead), down (tipped face down:
//            correct) or up (tipped face up: pass).
//
// The two are separated by spaces or tabs; "#" starts a comment that runs
// to the end of the line; blank lines are skipped; a line may end in CR.
// Each pose holds from its second until the next line's; the device is
// upright before the first one (through the countdown too) and keeps the
// last one after it. A card is judged once the tip has been held for the
// round's pose delay (a fifth of a second), and only after the card was
// seen upright.
//
// Anything else is refused with the number of the first line at fault and
// why; so is a text with no pose line, and one over kMaxBytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/device_orientation.h"
#include "engine/motion/scripted_motion.h"

namespace Charadix {

class PlayScript {
  public:
    static constexpr double kMaxSeconds = 3600;
    static constexpr std::size_t kMaxBytes = 1 << 20;

    struct Step {
        double seconds = 0;
        Engine::DeviceOrientation pose = Engine::DeviceOrientation::LandscapeLeft;
        int line = 0;
        bool operator==(const Step&) const = default;
    };

    // The steps of a script text; none, and why ("line 3: ..."), for a
    // text that is not one.
    static std::optional<PlayScript> Parse(std::string_view text, std::string* error = nullptr);
    // The pose names, as a script writes them; empty for any other pose.
    static std::string_view PoseName(Engine::DeviceOrientation pose);

    const std::vector<Step>& steps() const noexcept { return steps_; }

    // The poses frame by frame for frames of 1 / framesPerSecond seconds
    // (framesPerSecond > 0), the first entry for the first card's frame:
    // a step plays from the frame its second falls in, a step that another
    // one follows within the same frame is never seen.
    std::vector<Engine::ScriptedMotion::Entry> ToMotion(int framesPerSecond) const;

  private:
    std::vector<Step> steps_;
};

}  // namespace Charadix
