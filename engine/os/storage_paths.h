#pragma once
// Folders the game writes to besides its own data folder: the player's
// movies folder, where saved round videos go. It is the XDG videos folder
// (xdg-user-dir VIDEOS), else ~/Videos, unless a setting (movies-folder) or
// a test names another; it is made when first asked for.

#include <string>

#include "engine/system/setting_lookup.h"

namespace Engine {

class StoragePaths {
  public:
    StoragePaths() = delete;

    // The application's persistent data folder (Application's).
    static std::string PersistentDataFolder();

    // An absolute path; made (with its parents) on the first call. A
    // failure to make it is logged and the path returned all the same.
    static std::string MoviesFolder();
    // Empty restores the XDG folder; a relative path is refused (warning).
    static void SetMoviesFolder(const std::string& path);

    // movies-folder.
    static void ApplySettings(const SettingLookup& settings);
    static void ResetForTests();

    // What the XDG folder is: xdg-user-dir's answer when it is an absolute
    // path other than the home folder itself (its answer for a folder that
    // is not configured), else <home>/Videos; empty without a home (the
    // movies folder is then "Videos" in the persistent data folder).
    static std::string XdgVideosFolder(const std::string& xdgUserDirOutput,
                                       const std::string& home);
};

}  // namespace Engine
