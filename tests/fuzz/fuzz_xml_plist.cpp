// The XML walk and the property-list reader over it on arbitrary bytes:
// no crash, no read outside the input, nothing fetched, and a document that
// reads must read the same again.
#include <cstdint>
#include <cstdlib>

#include "engine/net/plist/property_list.h"
#include "engine/net/plist/xml_walker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Engine::XmlWalker walker(bytes);
    std::string text;
    while (walker.Read()) {
        if (walker.nodeType() == Engine::XmlWalker::NodeType::Element)
            walker.ReadFollowingText(text);
        if (walker.depth() > Engine::XmlWalker::kMaxDepth) std::abort();
    }
    const auto first = Engine::PropertyList::ReadXml(bytes);
    const auto second = Engine::PropertyList::ReadXml(bytes);
    if (first.has_value() != second.has_value() || (first && !(*first == *second))) std::abort();
    return 0;
}
