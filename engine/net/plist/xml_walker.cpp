/*
 * Wraps libxml2's pull reader so that a caller sees one node at a time as copied fields. The
 * constructor installs the process-wide guards and opens the reader; Read then fills type, name,
 * value and depth, and ReadFollowingText looks one node ahead, handing that node back through a
 * replay flag. The first failure is kept and ends the walk.
 */
#include "engine/net/plist/xml_walker.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <mutex>

namespace Engine {

namespace {

// Nothing outside the document is ever loaded, whatever a DOCTYPE names:
// the parse options already keep the network and DTDs out, and this loader
// refuses the rest (a "file:" system id included).
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void InstallGuards() {
    // The entity loader is a libxml2 global, so it also binds other users of the library in this
    // process; concurrent first callers wait here until it is set.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternal);
    });
}

// The parse messages go to the walker's error, not to standard error.
void QuietErrors(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

void XmlWalker::Prepare() {
    InstallGuards();
}

struct XmlWalker::Reader {
    xmlTextReaderPtr reader = nullptr;
    ~Reader() {
        if (reader) xmlFreeTextReader(reader);
    }
};

XmlWalker::XmlWalker(std::string_view document)
    : XmlWalker(
          std::span(reinterpret_cast<const std::uint8_t*>(document.data()), document.size())) {}

XmlWalker::XmlWalker(std::span<const std::uint8_t> document) : reader_(std::make_unique<Reader>()) {
    InstallGuards();
    // The reader takes its size as an int: 3221225472 bytes would arrive as -1073741824.
    if (document.size() > static_cast<std::size_t>(INT32_MAX)) {
        Fail("The document is too large.");
        return;
    }
    reader_->reader =
        xmlReaderForMemory(reinterpret_cast<const char*>(document.data()),
                           static_cast<int>(document.size()), nullptr, nullptr, kOptions);
    if (!reader_->reader) {
        Fail("The document cannot be read.");
        return;
    }
    xmlTextReaderSetErrorHandler(reader_->reader, QuietErrors, nullptr);
}

// Defaulted here, where Reader is complete, because unique_ptr has to delete it.
XmlWalker::~XmlWalker() = default;

void XmlWalker::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    type_ = NodeType::None;
}

bool XmlWalker::Read() {
    if (failed() || !reader_->reader) return false;
    // The fields still describe the node ReadFollowingText stopped at, so it is handed out without
    // advancing.
    if (replay_) {
        replay_ = false;
        return true;
    }
    const int status = xmlTextReaderRead(reader_->reader);
    if (status != 1) {
        if (status < 0) Fail("The document is not well-formed XML.");
        type_ = NodeType::None;
        return false;
    }
    xmlTextReaderPtr r = reader_->reader;
    depth_ = xmlTextReaderDepth(r);
    // The root is at depth 0, so a node at depth 256 passes and one at 257 fails.
    if (depth_ > kMaxDepth) {
        Fail("The document nests too deeply.");
        return false;
    }
    name_.clear();
    value_.clear();
    empty_ = false;
    switch (xmlTextReaderNodeType(r)) {
        case XML_READER_TYPE_ELEMENT:
            type_ = NodeType::Element;
            // An empty element gets no EndElement node, so a caller that counts or awaits end tags
            // must check this flag.
            empty_ = xmlTextReaderIsEmptyElement(r) == 1;
            break;
        case XML_READER_TYPE_END_ELEMENT:
            type_ = NodeType::EndElement;
            break;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
            type_ = NodeType::Text;
            break;
        // Whitespace-only runs, comments and entity references end up here with name and value
        // cleared, so indentation between tags is not taken for text.
        default:
            type_ = NodeType::Other;
            return true;
    }
    if (type_ == NodeType::Text) {
        if (const xmlChar* v = xmlTextReaderConstValue(r))
            value_ = reinterpret_cast<const char*>(v);
    } else if (const xmlChar* n = xmlTextReaderConstName(r)) {
        name_ = reinterpret_cast<const char*>(n);
    }
    return true;
}

bool XmlWalker::ReadFollowingText(std::string& out) {
    out.clear();
    if (type_ != NodeType::Element || empty_) return false;
    if (!Read()) return false;
    if (type_ != NodeType::Text) {
        replay_ = true;
        return false;
    }
    out = value_;
    return true;
}

}  // namespace Engine
