#pragma once
// Settings of an installation: named values that the application reads at
// start-up instead of hard-coding them. Each name is looked up in the
// settings file of the persistent data folder, then in the one shipped with
// the packaged assets; where neither sets it, the caller's built-in default
// holds. Some settings are secrets, so nothing here ever logs a value: only
// file paths and setting names appear in messages.
//
// The file "settings.json" is a JSON object of names to texts:
//   { "preferences-secret": "...", "preferences-entropy": "<Base64>" }

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/core/value.h"

namespace Tavrix {

class AppSettings {
  public:
    static constexpr std::string_view FileName = "settings.json";

    // No settings: every name gives its default.
    AppSettings() = default;

    // The settings files of the persistent data folder and the packaged assets.
    static AppSettings Load();
    // The settings files of the folders, earlier folders first. A missing
    // file is skipped; one that can't be read or isn't a JSON object is
    // logged as a warning and skipped.
    static AppSettings LoadFrom(const std::vector<std::string>& folders);

    // The text of the first file that sets the name; a value that is not a
    // text is logged as a warning and that file skipped for the name.
    std::optional<std::string> GetString(std::string_view name) const;
    // A text setting holding Base64, decoded; text that is not Base64 is
    // logged as a warning and that file skipped for the name.
    std::optional<Engine::Bytes> GetBytes(std::string_view name) const;

  private:
    struct Layer {
        std::string path;
        std::shared_ptr<Engine::ValueMap> values;
    };
    std::vector<Layer> layers_;
};

}  // namespace Tavrix
