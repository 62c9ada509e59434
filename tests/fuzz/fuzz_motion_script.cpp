// The motion script of the settings on arbitrary text: it is refused with a
// reason or yields at most a million entries, each a known pose.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/motion/scripted_motion.h"
#include "tests/support/quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestSupport::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto entries = Engine::ScriptedMotion::Parse(text, &reason);
    if (!entries) {
        if (reason.empty()) std::abort();
        return 0;
    }
    if (entries->empty() || entries->size() > 1000000) std::abort();
    for (const auto& e : *entries)
        if (int(e.orientation) < 0 || int(e.orientation) > 6) std::abort();
    return 0;
}
