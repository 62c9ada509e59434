/*
 * Sorts links into menu actions, web links and unknown ones, using one prefix table that Match and
 * the system-link check share, so a new row takes effect in both. A system link is checked in its
 * raw form, then rewritten by FromSystem, then matched. Promotion links go straight to Match,
 * which sets no limit on length or characters.
 */
#include "game/flow/deeplinks/deep_link_grammar.h"

#include <algorithm>
#include <array>

#include "game/content/events/game_events.h"

namespace Charadix {

namespace {

struct Row {
    std::string_view prefix;
    const char* eventName;
    bool hasParameter;
};

// The first match wins, so a row whose prefix begins another row's prefix must come after the
// longer one.
constexpr std::array<Row, 5> kRows{{
    {"charadix://action/open-bundle/", DeepLinkActionEvent::OPEN_BUNDLE, true},
    {"charadix://action/open-deck/", DeepLinkActionEvent::OPEN_DECK, true},
    {"charadix://action/scroll-to-deck/", DeepLinkActionEvent::SCROLL_TO_DECK, true},
    // No trailing "/": whatever follows is ignored.
    {"charadix://action/scroll-to-store", DeepLinkActionEvent::SCROLL_TO_STORE, false},
    {"charadix://action/open-store-section/", DeepLinkActionEvent::SCROLL_TO_SECTION, true},
}};

bool IsIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool IsQueryCharacter(char c) {
    return IsIdCharacter(c) || c == '~' || c == '=' || c == '&' || c == '%' || c == '+';
}

}  // namespace

DeepLinkAction DeepLinkGrammar::Match(std::string_view link) {
    DeepLinkAction action;
    for (const Row& row : kRows) {
        if (!link.starts_with(row.prefix)) continue;
        action.kind = DeepLinkAction::Kind::MenuEvent;
        action.eventName = row.eventName;
        if (row.hasParameter) action.parameter = std::string(link.substr(row.prefix.size()));
        return action;
    }
    if (link.starts_with("http://") || link.starts_with("https://"))
        action.kind = DeepLinkAction::Kind::WebLink;
    return action;
}

bool DeepLinkGrammar::IsAcceptedSystemLink(std::string_view link) {
    if (link.size() > MaxSystemLinkLength || !link.starts_with(ActionPrefix)) return false;
    // Refuses spaces, control characters and DEL, and also bytes above 0x7f, whether char is
    // signed or not.
    if (!std::all_of(link.begin(), link.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
        return false;
    for (const Row& row : kRows) {
        if (!link.starts_with(row.prefix)) continue;
        if (!row.hasParameter) return true;
        const std::string_view rest = link.substr(row.prefix.size());
        const std::size_t query = rest.find('?');
        // Without a "?" the position is npos, and substr then takes the whole rest as the
        // identifier.
        const std::string_view id = rest.substr(0, query);
        if (id.empty() || id.size() > MaxParameterLength ||
            !std::all_of(id.begin(), id.end(), IsIdCharacter))
            return false;
        if (query == std::string_view::npos) return true;
        const std::string_view tail = rest.substr(query + 1);
        // "?" is no query character, so a second one is refused here; an empty query passes.
        return tail.size() <= MaxQueryLength && std::all_of(tail.begin(), tail.end(), IsQueryCharacter);
    }
    // An action of the own scheme that names nothing known is reported as
    // unknown when executed; with a "?" it could turn into a known one
    // once the "?" becomes "/", past the identifier's check.
    return link.find('?') == std::string_view::npos;
}

// Must follow the check, which needs the "?" to split identifier from query: "open-deck/a?b=1"
// becomes "open-deck/a/b=1", and Match then returns "a/b=1" as the parameter.
std::string DeepLinkGrammar::FromSystem(std::string link) {
    std::replace(link.begin(), link.end(), '?', '/');
    return link;
}

}  // namespace Charadix
