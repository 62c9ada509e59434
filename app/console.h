#pragma once
// What charadix says on the terminal, in every mode: the numbered steps on
// standard output, and the problems a user must see on standard error even
// when the log file could not be opened (the console echo is off).

#include <cstdio>
#include <string>

#include "engine/system/player_prefs.h"

namespace Charadix::App {

inline void Step(int n, const std::string& text) {
    std::printf("[%d] %s\n", n, text.c_str());
    std::fflush(stdout);
}

inline void Problem(const std::string& text) {
    std::fprintf(stderr, "charadix: %s\n", text.c_str());
    std::fflush(stderr);
}

// True when everything written to the preferences reached the disk.
inline bool PreferencesSaved() {
    return !Engine::PlayerPrefs::Store().HasUnsavedChanges();
}

}  // namespace Charadix::App
