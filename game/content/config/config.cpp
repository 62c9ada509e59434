/*
 * Turns configuration text into colours, vectors and per-device strings, keeping no state between
 * calls. Both colour readers share one parser and never throw on bad text, while the vector reader
 * throws for a part that is no number. Callers therefore test a result for the one and catch an
 * exception for the other.
 */
#include "game/content/config/config.h"

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/net/json/ordered_json_mapper.h"

namespace Charadix {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Config::TryParseColor(std::string_view text, ColorWrapper& result) {
    if (text.substr(0, 2) == "0x") text.remove_prefix(2);
    // Written before the first check, so a failing return leaves this colour and not the caller's
    // earlier value.
    result = ColorWrapper(Engine::Color(0, 0, 0, 0));
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 1, so 3 or 6 digits give an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t c = 0; c < count; ++c) {
        // Multiplying by 17 doubles a short digit: "f" gives 15 * 17 = 255, the same as "ff". In
        // the long form "80" gives 8 * 16 + 0 = 128.
        const int value = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    result = ColorWrapper(Engine::Color(channels[0], channels[1], channels[2], channels[3]));
    return true;
}

ColorWrapper Config::ParseColor(std::string_view text) {
    ColorWrapper result;
    TryParseColor(text, result);
    return result;
}

Engine::Vector2 Config::ParseVector2(std::string_view text) {
    if (text.size() < 2)
        throw Engine::FormatException("A vector text needs its two enclosing characters.");
    const std::string_view inner = text.substr(1, text.size() - 2);
    const std::size_t comma = inner.find(',');
    // Both "(5)" and "(1,2,3)" end here, before their parts are read as numbers.
    if (comma == std::string_view::npos || inner.find(',', comma + 1) != std::string_view::npos)
        return Engine::Vector2::zero();
    const auto& invariant = Engine::Culture::Invariant();
    const auto x = invariant.ParseFloat(inner.substr(0, comma));
    const auto y = invariant.ParseFloat(inner.substr(comma + 1));
    if (!x.ok() || !y.ok())
        throw Engine::FormatException("Input string was not in a correct format.");
    return {x.value, y.value};
}

void Config::GetDeviceValues(const Engine::OrderedJson& json, std::optional<std::string>& pad,
                             std::optional<std::string>& phone) {
    pad.reset();
    phone.reset();
    if (!json.is_object()) return;
    if (const auto it = json.find("pad"); it != json.end() && it->is_string())
        pad = it->get<std::string>();
    if (const auto it = json.find("phone"); it != json.end() && it->is_string())
        phone = it->get<std::string>();
}

}  // namespace Charadix
