#pragma once
// The game's link grammar: which menu action a link of the own scheme
// names, and which links the system may hand the game at all.

#include <optional>
#include <string>
#include <string_view>

namespace Charadix {

struct DeepLinkAction {
    enum class Kind {
        MenuEvent,  // raise `eventName` (with `parameter` when it has one)
        WebLink,    // open in the browser
        Unknown,    // matches nothing
    };
    Kind kind = Kind::Unknown;
    std::string eventName;
    std::optional<std::string> parameter;
};

struct DeepLinkGrammar {
    static constexpr std::string_view ActionPrefix = "charadix://action/";
    // Longest link the system may hand over, and longest identifier in it.
    static constexpr std::size_t MaxSystemLinkLength = 512;
    static constexpr std::size_t MaxParameterLength = 128;
    static constexpr std::size_t MaxQueryLength = 256;

    // First matching row wins; prefixes are compared case-sensitively and
    // the parameter is the rest of the link, unchanged.
    static DeepLinkAction Match(std::string_view link);

    // A link from the system is taken only when it is of the own action
    // scheme, of bounded length, printable ASCII, and, for an action that
    // carries an identifier, when that identifier is 1..128 characters of
    // [A-Za-z0-9._-], optionally followed by one "?" and a query of
    // [A-Za-z0-9._~=&%+-]; an action the grammar does not know, when it
    // holds no "?". Web links and everything else are refused.
    static bool IsAcceptedSystemLink(std::string_view link);

    // What the system's links become before they are executed: every "?"
    // turned into "/".
    static std::string FromSystem(std::string link);
};

}  // namespace Charadix
