#pragma once
// A fuzz target's logs stay off the console: millions of inputs would
// bury its findings in the parsers' error lines.

#include "engine/core/log.h"

namespace TestSupport {

inline void QuietLog() {
    static const bool quiet = [] {
        Engine::Debug::SetConsoleEcho(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace TestSupport
