/*
 * Turns version texts into numbers and compares them part by part, so that 3.10 counts as later
 * than 3.9, which a comparison of plain text would reverse. IsVersionValid reads the app's version
 * afresh on each call and lets the first differing part decide.
 */
#include "game/content/downloads/data_validator.h"

#include <optional>
#include <vector>

#include "engine/core/culture.h"
#include "engine/system/application.h"

namespace Charadix {

namespace {

// Gives one part more than there are dots, empty ones included: "3..1" gives "3", "" and "1", and
// an empty text gives one empty part. The views point into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

std::optional<int> ReadPart(std::string_view part) {
    const auto parsed = Engine::Culture::Invariant().ParseInteger<int>(part);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value;
}

}  // namespace

std::string DataValidator::GetAppVersion() {
    return Engine::Application::Version();
}

std::array<int, 3> DataValidator::currentVersionNumber() {
    std::array<int, 3> numbers{0, 0, 0};
    const std::string version = GetAppVersion();  // the parts point into it
    const std::vector<std::string_view> parts = Split(version);
    for (std::size_t i = 0; i < parts.size() && i < numbers.size(); ++i)
        numbers[i] = ReadPart(parts[i]).value_or(0);
    return numbers;
}

bool DataValidator::IsVersionValid(std::string_view version, bool isGreater) {
    const std::array<int, 3> current = currentVersionNumber();
    const std::vector<std::string_view> parts = Split(version);
    for (std::size_t i = 0; i < parts.size() && i < current.size(); ++i) {
        const std::optional<int> v = ReadPart(parts[i]);
        if (!v) continue;
        const int c = current[i];
        // With app 3.10.0 and isGreater true, "3.9.5" passes at the second part because 9 < 10,
        // and the 5 is not looked at.
        if (isGreater) {
            if (c < *v) return false;
            if (*v < c) return true;
        } else {
            if (*v < c) return false;
            if (c < *v) return true;
        }
    }
    return true;
}

}  // namespace Charadix
