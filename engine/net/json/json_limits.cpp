/*
 * Measures bracket depth in one flat pass over the raw text before nlohmann builds a value, so
 * overly deep text is turned away unparsed.
 */
#include "engine/net/json/json_limits.h"

#include <nlohmann/json.hpp>

namespace Engine::OutsideJson {

bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0, n = text.size(); i < n; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character never ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With a cap of 2, "[[" passes and a third opener returns at once.
                if (++depth > maxDepth) return true;
                break;
            case ']':
            case '}':
                // A stray closer leaves the depth at zero, so "]][[" still measures 2.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

OrderedJson Parse(std::string_view text, std::string* error) {
    if (NestsDeeperThan(text)) {
        if (error)
            *error = "the document nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return OrderedJson(OrderedJson::value_t::discarded);
    }
    // With exceptions off, bad text comes back as a discarded value instead of a throw.
    OrderedJson parsed = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() && error) *error = "the text is not JSON";
    return parsed;
}

}  // namespace Engine::OutsideJson
