#pragma once
// Links of the application's own scheme (ProductIdentity::urlScheme) that
// the system hands over: the one the application was launched with (the
// first command-line argument, "charadix charadix://action/..."; the
// desktop entry passes clicked links that way) and, while it runs, any
// delivered in-process (tests, the developer tools). There is no socket,
// pipe or file that another process could write links into: a second
// process started with a link runs on its own.

#include <string>

#include "engine/core/delegate.h"

namespace Engine {

class DeepLinks {
  public:
    DeepLinks() = delete;

    // The launch link; empty when there was none.
    static const std::string& launchLink();
    // Takes the launch link once per run; later calls, and links that are
    // not the own scheme's, are refused (false, a warning).
    static bool SetLaunchLink(const std::string& link);

    // A link delivered while running: linkActivated is raised with it, on
    // the caller's (the main) thread. False for a link refused as above.
    static bool Deliver(const std::string& link);
    static CallbackList<const std::string&>& linkActivated();

    // "scheme://" of the own scheme (any case), no control characters, at
    // most 4096 bytes.
    static bool IsOwnLink(const std::string& link);

    static void ResetForTests();
};

}  // namespace Engine
