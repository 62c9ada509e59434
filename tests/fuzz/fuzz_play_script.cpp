// A round's script of poses by time on arbitrary text: it is refused with a
// reason naming its line, or it yields steps in strictly increasing time
// within the limit, each a pose of the three, whose frames end with the
// last step's pose.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/flow/play/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetConsoleEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto script = Charadix::PlayScript::Parse(text, &reason);
    if (!script) {
        if (reason.empty()) std::abort();
        return 0;
    }
    const auto& steps = script->steps();
    if (steps.empty()) std::abort();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].seconds < 0 || steps[i].seconds > Charadix::PlayScript::kMaxSeconds) std::abort();
        if (i > 0 && steps[i].seconds <= steps[i - 1].seconds) std::abort();
        if (Charadix::PlayScript::PoseName(steps[i].pose).empty()) std::abort();
    }
    const auto frames = script->ToMotion(60);
    if (frames.empty() || frames.back().orientation != steps.back().pose) std::abort();
    if (frames.size() > static_cast<std::size_t>(Charadix::PlayScript::kMaxSeconds * 60) + 1)
        std::abort();
    return 0;
}
