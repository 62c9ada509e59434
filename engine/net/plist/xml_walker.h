#pragma once
// A forward walk over an XML document (libxml2's text reader), for readers
// that react to element names in document order. The document comes from
// outside, so the walk never reaches past it: no network, no DTD loading,
// no entity substitution (an entity reference stays a reference node and
// an external entity is never fetched), and nesting deeper than kMaxDepth
// stops the walk as an error.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class XmlWalker {
  public:
    enum class NodeType { None, Element, EndElement, Text, Other };
    static constexpr int kMaxDepth = 256;

    explicit XmlWalker(std::span<const std::uint8_t> document);
    explicit XmlWalker(std::string_view document);
    ~XmlWalker();
    XmlWalker(const XmlWalker&) = delete;
    XmlWalker& operator=(const XmlWalker&) = delete;

    // Sets up libxml2 and its guards once for the process (the first walker
    // does it otherwise): a thread about to hand parses to workers calls it
    // first.
    static void Prepare();

    // Moves to the next node; false at the end of the document or on an
    // error (then failed() is true and error() says why).
    bool Read();

    NodeType nodeType() const { return type_; }
    // The element's name for Element and EndElement nodes.
    const std::string& name() const { return name_; }
    // True for a start tag written as a single empty tag ("<true/>").
    bool isEmptyElement() const { return empty_; }
    // The text of a Text node (character data or CDATA).
    const std::string& value() const { return value_; }
    int depth() const { return depth_; }

    // On a start tag that is not empty: reads on to the node after it and,
    // when that is text, returns it in out and true. False (out cleared)
    // when the element is empty or something else follows; that node is
    // then handed out again by the next Read, so the walk misses nothing.
    bool ReadFollowingText(std::string& out);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    void Fail(std::string why);

    struct Reader;
    std::unique_ptr<Reader> reader_;
    NodeType type_ = NodeType::None;
    std::string name_, value_, error_;
    bool empty_ = false;
    bool replay_ = false;
    int depth_ = 0;
};

}  // namespace Engine
