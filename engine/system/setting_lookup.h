#pragma once
// How engine facilities read the installation's settings without knowing
// where they are kept: a function from a setting's name to its text, none
// when the settings don't set it. The application passes one over its
// settings file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using SettingLookup = std::function<std::optional<std::string>(std::string_view name)>;

}  // namespace Engine
