#pragma once
// Sharing a file with a subject, as a phone's share sheet does. The desktop
// has no share sheet: it opens the file's folder in the file manager
// (xdg-open with the folder as one argument) so the player can send the
// file on, and writes the subject to the log. A handler can take its place
// (tests, another desktop).

#include <string>

#include "engine/core/delegate.h"

namespace Engine {

class Share {
  public:
    Share() = delete;

    using Handler = Delegate<void(const std::string& path, const std::string& subject)>;

    // False (and a warning) when the path names no regular file or the
    // folder can't be opened.
    static bool ShareFile(const std::string& path, const std::string& subject);
    // Null restores the file manager.
    static void SetHandler(Handler handler);
    static void ResetForTests();
};

}  // namespace Engine
