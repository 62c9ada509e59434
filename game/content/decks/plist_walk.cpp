/*
 * Small helpers over the XML walker, some of which move it: ValueAt and KeyText read on into the
 * element's text, while IsOpening only inspects the current node.
 */
#include "game/content/decks/plist_walk.h"

#include "engine/core/culture.h"
#include "engine/core/errors.h"

namespace Charadix::PlistWalk {

using Engine::XmlWalker;

bool IsOpening(const XmlWalker& walker, std::string_view name) {
    return walker.nodeType() == XmlWalker::NodeType::Element && !walker.isEmptyElement() &&
           walker.name() == name;
}

std::optional<std::string> ValueAt(XmlWalker& walker) {
    if (walker.nodeType() != XmlWalker::NodeType::Element) return std::nullopt;
    // This refers to the walker's own name, so it is used only before ReadFollowingText moves on.
    const std::string& name = walker.name();
    if (walker.isEmptyElement()) {
        if (name == "true" || name == "false") return name;
        return std::nullopt;
    }
    if (name != "string" && name != "integer" && name != "int") return std::nullopt;
    std::string text;
    if (!walker.ReadFollowingText(text)) return std::nullopt;
    return text;
}

std::string KeyText(XmlWalker& walker) {
    std::string text;
    walker.ReadFollowingText(text);
    return text;
}

bool ParseBool(std::string_view text) {
    // The length test rejects padded text: "TRUE" gives true, but "true " with five characters
    // gives false.
    return text.size() == 4 && Engine::Culture::Invariant().ToLower(text) == "true";
}

int ParseInt(std::string_view text) {
    const auto parsed = Engine::Culture::Invariant().ParseInteger<int>(text);
    // A failed parse cannot be told apart from a written 0.
    return parsed.ok() ? parsed.value : 0;
}

void ThrowIfFailed(const XmlWalker& walker, std::string_view origin) {
    if (walker.failed()) throw Engine::FormatException(std::string(origin) + ": " + walker.error());
}

}  // namespace Charadix::PlistWalk
