#pragma once
// What the three deck readers share of their forward walk over a property
// list's XML elements: which start tags carry a value, the lenient number
// and truth-value forms of the deck files, and the turning of a walker's
// failure into the reader's error.

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/plist/xml_walker.h"

namespace Charadix::PlistWalk {

// At a start tag that is not empty: the element is named name.
bool IsOpening(const Engine::XmlWalker& walker, std::string_view name);

// At a start tag: the value it carries - the text of a non-empty "string",
// "integer" or "int" element, or the name of an empty "true" or "false"
// element. nullopt for every other node, and for a value element without
// text (an empty "string" is skipped).
std::optional<std::string> ValueAt(Engine::XmlWalker& walker);

// At a non-empty "key" start tag: its text (empty when it has none).
std::string KeyText(Engine::XmlWalker& walker);

// "true" or "false" in any letter case; any other text is false.
bool ParseBool(std::string_view text);
// Optional blanks and sign around decimal digits; any other text is 0.
int ParseInt(std::string_view text);

// Throws FormatException naming the file when the walk stopped on an error.
void ThrowIfFailed(const Engine::XmlWalker& walker, std::string_view origin);

}  // namespace Charadix::PlistWalk
