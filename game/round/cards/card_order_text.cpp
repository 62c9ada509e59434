/*
 * Converts between a list of card ids and one line of text, with Join escaping what Split takes
 * apart.
 */
#include "game/round/cards/card_order_text.h"

namespace Charadix::CardOrderText {

namespace {
constexpr char kSeparator = ',';
constexpr char kEscape = '\\';
}  // namespace

std::string Join(const std::vector<std::string_view>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += kSeparator;
        for (char c : ids[i]) {
            // The ids "a,b" and "c" become "a\,b,c"; only the bare comma separates.
            if (c == kSeparator || c == kEscape) out += kEscape;
            out += c;
        }
    }
    return out;
}

std::optional<std::vector<std::string>> Split(std::string_view text) {
    // Starts with one id, so an empty text gives one empty id, not an empty list.
    std::vector<std::string> ids(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == kSeparator) {
            ids.emplace_back();
        } else if (c == kEscape) {
            if (i + 1 == text.size()) return std::nullopt;
            // Steps past the escaped character, so the loop does not read it again as a separator.
            const char next = text[++i];
            if (next != kSeparator && next != kEscape) return std::nullopt;
            ids.back() += next;
        } else {
            ids.back() += c;
        }
    }
    return ids;
}

}  // namespace Charadix::CardOrderText
