/*
 * Compares two version texts by their first three numeric parts. Parts turns each text into three
 * numbers or reports that it cannot, and IsOlder compares them from left to right, answering false
 * when either text does not read.
 */
#include "game/flow/loading/app_version_check.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace Charadix {

namespace {

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The first three parts; none when one of them does not read.
std::optional<std::array<long, 3>> Parts(std::string_view text) {
    // Starting from zeros fills in missing parts: "2.5" reads as 2, 5, 0, and a blank text as 0,
    // 0, 0.
    std::array<long, 3> parts{0, 0, 0};
    if (Trim(text).empty()) return parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = Trim(text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        long value = 0;
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, value);
        // from_chars stops at the first character it cannot use, so "3b" is caught by stop != end.
        // An empty part, as in "1..3", rejects the whole text.
        if (part.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
        parts[i] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

bool AppVersionCheck::IsOlder(std::string_view appVersion, std::string_view minimumVersion) {
    const auto app = Parts(appVersion);
    const auto minimum = Parts(minimumVersion);
    if (!app || !minimum) {
        // The server's text is shown cut short: it came from outside.
        const std::string_view bad = !app ? appVersion : minimumVersion;
        Engine::Debug::LogWarning("Version check: \"" + std::string(bad.substr(0, 32)) +
                                  "\" is no version; the app counts as up to date.");
        return false;
    }
    // Parts compare as numbers, so 1.9.5 is older than 1.10.0 because 9 < 10, although as text it
    // would sort after it.
    for (std::size_t i = 0; i < app->size(); ++i)
        if ((*app)[i] != (*minimum)[i]) return (*app)[i] < (*minimum)[i];
    return false;
}

}  // namespace Charadix
