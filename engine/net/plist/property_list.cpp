/*
 * Turns property-list bytes into a PlistNode tree along two paths, which Read chooses between by
 * the leading bytes. XML goes through XmlReader, a recursive descent that shares one walker with
 * ReadXml, so each step must leave the walker where the next expects it. Binary data is measured
 * by BinaryTable on the raw bytes, then parsed by libplist and copied out by FromLibplist; the
 * measuring has to come first because it guards the parser. Failures travel back as false or
 * nullopt, with the reason put in the optional error string.
 */
#include "engine/net/plist/property_list.h"

#include <plist/plist.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/net/plist/xml_walker.h"

namespace Engine {

// The scan is linear. The pointer leads into the dictionary vector and goes stale when that vector
// changes or the node is destroyed. Scalars and arrays built by the readers have an empty
// dictionary and so give null.
const PlistNode* PlistNode::Find(std::string_view key) const {
    for (const auto& [k, v] : dictionary)
        if (k == key) return &v;
    return nullptr;
}

namespace PropertyList {

namespace {

// Property-list dates count seconds from 2001-01-01 UTC.
std::int64_t ReferenceDateTicks() {
    static const std::int64_t ticks = DateTime(2001, 1, 1, DateTimeKind::Utc).Ticks();
    return ticks;
}

// Returns false so that a reader can report and leave in one statement; functions returning an
// optional call it and then return nullopt. A null error drops the reason, not the failure.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The sum is made in floating point, so a huge tick count cannot overflow an integer before the
// range check.
std::optional<DateTime> DateFromReferenceTicks(long double ticks) {
    const long double total = static_cast<long double>(ReferenceDateTicks()) + ticks;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(total >= DateTime::MinTicks && total <= DateTime::MaxTicks)) return std::nullopt;
    return DateTime(static_cast<std::int64_t>(total), DateTimeKind::Utc);
}

// "2024-12-18T09:41:07Z", the only form property lists write.
std::optional<DateTime> ParseXmlDate(std::string_view text) {
    int y, mo, d, h, mi, s;
    char z = 0;
    // sscanf needs a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    // The Z is read as a seventh conversion because a mismatch in trailing literal text would not
    // change the count that sscanf returns.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
        z != 'Z')
        return std::nullopt;
    try {
        // sscanf checks only the shape, so a month of 13 gets this far; an exception from the
        // constructor becomes nullopt.
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Trims the white space and leading plus that from_chars does not accept, so " +42" reads as 42.
// The whole rest must be used up: "12a" stops at the letter and is refused.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A recursive descent over the walk: each call reads one value whose start
// tag is the walker's current node.
class XmlReader {
  public:
    XmlReader(XmlWalker& w, std::string* error) : w_(w), error_(error) {}

    // On success the walker stands on the value's end tag, or on the element itself when it is
    // empty, so the caller's next step reaches the following sibling or the parent's end tag. On
    // failure out may be partly filled; ReadXml discards it.
    bool Value(PlistNode& out, int depth) {
        // The root has depth 0, so depth 256 is accepted and 257 refused. Scalars count as a level
        // too, since they also pass through here.
        if (depth > kMaxDepth) return Fail(error_, "The property list nests too deeply.");
        // Copied, because Text moves the walker on before the tag is compared for most scalars.
        const std::string tag = w_.name();
        const bool empty = w_.isEmptyElement();
        if (tag == "dict") {
            out.kind = PlistKind::Dictionary;
            if (empty) return true;
            for (;;) {
                if (!NextElementOrEnd()) return false;
                // Each child has already consumed its own end tag, so one seen here closes this
                // dictionary.
                if (w_.nodeType() == XmlWalker::NodeType::EndElement) return true;
                if (w_.name() != "key") return Fail(error_, "A dictionary entry has no key.");
                std::string key;
                if (!Text(key)) return false;
                // An end tag here means the last key stands alone. Two keys in a row pass this
                // test, but Value then refuses the second as an unknown element.
                if (!NextElementOrEnd() || w_.nodeType() != XmlWalker::NodeType::Element)
                    return Fail(error_, "A dictionary key has no value.");
                PlistNode value;
                if (!Value(value, depth + 1)) return false;
                // Appended without looking for an equal key, so duplicates stay in the tree.
                out.dictionary.emplace_back(std::move(key), std::move(value));
            }
        }
        if (tag == "array") {
            out.kind = PlistKind::Array;
            if (empty) return true;
            for (;;) {
                if (!NextElementOrEnd()) return false;
                if (w_.nodeType() == XmlWalker::NodeType::EndElement) return true;
                PlistNode value;
                if (!Value(value, depth + 1)) return false;
                out.array.push_back(std::move(value));
            }
        }
        if (tag == "true" || tag == "false") {
            out.kind = PlistKind::Boolean;
            out.boolean = tag == "true";
            // The end tag must be consumed here, or the enclosing dictionary or array would take
            // it for its own end.
            return empty || Text(out.string);  // "<true></true>" is accepted too
        }
        std::string text;
        // What remains is scalar, so the text is collected once for all kinds. An unknown element
        // that holds a child fails here; one without a child reaches the last line of this method.
        if (!Text(text)) return false;
        if (tag == "string") {
            out.kind = PlistKind::String;
            out.string = std::move(text);
            return true;
        }
        if (tag == "integer") {
            out.kind = PlistKind::Integer;
            if (ParseNumber(text, out.integer)) return true;
            std::uint64_t u = 0;  // values past the signed range keep their bits
            // 18446744073709551615 fails the signed parse, fits here and is stored as -1. A number
            // below the signed range fails both, as from_chars takes no minus sign for an unsigned
            // type.
            if (ParseNumber(text, u)) {
                out.integer = static_cast<std::int64_t>(u);
                return true;
            }
            return Fail(error_, "An integer is not a number: " + text);
        }
        if (tag == "real") {
            out.kind = PlistKind::Real;
            if (ParseNumber(text, out.real)) return true;
            return Fail(error_, "A real is not a number: " + text);
        }
        if (tag == "date") {
            out.kind = PlistKind::Date;
            const auto date = ParseXmlDate(text);
            if (!date) return Fail(error_, "A date is not readable: " + text);
            out.date = *date;
            return true;
        }
        if (tag == "data") {
            out.kind = PlistKind::Data;
            if (TryBase64Decode(text, out.data)) return true;
            return Fail(error_, "A data element is not Base64.");
        }
        return Fail(error_, "Unknown property-list element: " + tag);
    }

    // Moves to the next start or end tag, skipping white space, comments
    // and the like.
    bool NextElementOrEnd() {
        while (w_.Read()) {
            const auto t = w_.nodeType();
            if (t == XmlWalker::NodeType::Element || t == XmlWalker::NodeType::EndElement)
                return true;
            if (t == XmlWalker::NodeType::Text) return Fail(error_, "Unexpected text.");
        }
        // Read returns false both at the end and on an error; failed() tells the two apart.
        return Fail(error_, w_.failed() ? w_.error() : "The property list ends early.");
    }

  private:
    // The text of the current element up to its end tag (empty for an
    // empty element); child elements are an error.
    bool Text(std::string& out) {
        out.clear();
        if (w_.isEmptyElement()) return true;
        while (w_.Read()) {
            switch (w_.nodeType()) {
                case XmlWalker::NodeType::Text:
                    // Appended rather than assigned, so text that arrives in several pieces is
                    // joined.
                    out += w_.value();
                    break;
                case XmlWalker::NodeType::EndElement:
                    return true;
                case XmlWalker::NodeType::Element:
                    return Fail(error_, "An element holds another element where text belongs.");
                default:
                    break;
            }
        }
        return Fail(error_, w_.failed() ? w_.error() : "The property list ends early.");
    }

    // Both members are borrowed: the walker belongs to ReadXml, which also looks at its position
    // between calls, and error_ may be null.
    XmlWalker& w_;
    std::string* error_;
};

// Freeing a node frees everything under it, so this is for the root only; child nodes obtained
// from libplist are borrowed from the tree.
struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};

// Copies a node and its children into out. The caller keeps ownership of node, and the result
// holds no pointer into it, so the libplist tree can be freed afterwards.
bool FromLibplist(plist_t node, PlistNode& out, int depth, std::string* error) {
    if (depth > kMaxDepth) return Fail(error, "The property list nests too deeply.");
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            out.kind = PlistKind::Dictionary;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return true;
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                // The iterator and each key are heap memory handed to this function, so they are
                // freed on every way out, while value still belongs to the tree. A null value
                // marks the end.
                plist_dict_next_item(node, it, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                std::string k = key ? key : "";
                std::free(key);
                PlistNode child;
                if (!FromLibplist(value, child, depth + 1, error)) {
                    std::free(it);
                    return false;
                }
                out.dictionary.emplace_back(std::move(k), std::move(child));
            }
            std::free(it);
            return true;
        }
        case PLIST_ARRAY: {
            out.kind = PlistKind::Array;
            const uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                PlistNode child;
                if (!FromLibplist(plist_array_get_item(node, i), child, depth + 1, error))
                    return false;
                out.array.push_back(std::move(child));
            }
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            out.kind = PlistKind::String;
            char* s = nullptr;
            if (plist_get_node_type(node) == PLIST_KEY)
                plist_get_key_val(node, &s);
            else
                plist_get_string_val(node, &s);
            out.string = s ? s : "";
            // The getters hand out a copy that must be freed; free accepts null, which has left an
            // empty string above.
            std::free(s);
            return true;
        }
        case PLIST_UINT:
        case PLIST_UID: {
            // A UID becomes a plain Integer, so the resulting tree no longer tells the two apart.
            out.kind = PlistKind::Integer;
            uint64_t v = 0;
            if (plist_get_node_type(node) == PLIST_UID)
                plist_get_uid_val(node, &v);
            else
                plist_get_uint_val(node, &v);
            // The cast keeps the bits, so 18446744073709551615 becomes -1, as in XmlReader.
            out.integer = static_cast<std::int64_t>(v);
            return true;
        }
        case PLIST_REAL:
            out.kind = PlistKind::Real;
            plist_get_real_val(node, &out.real);
            return true;
        case PLIST_BOOLEAN: {
            out.kind = PlistKind::Boolean;
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out.boolean = b != 0;
            return true;
        }
        case PLIST_DATE: {
            out.kind = PlistKind::Date;
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // A tick is 100 ns: 1 second and 500,000 microseconds make 10,000,000 + 5,000,000 =
            // 15,000,000 ticks after the start of 2001.
            const auto date = DateFromReferenceTicks(static_cast<long double>(sec) * 10'000'000 +
                                                     static_cast<long double>(usec) * 10);
            if (!date) return Fail(error, "A date is out of range.");
            out.date = *date;
            return true;
        }
        case PLIST_DATA: {
            out.kind = PlistKind::Data;
            char* d = nullptr;
            uint64_t n = 0;
            plist_get_data_val(node, &d, &n);
            // The length comes from n, not from a terminator, because the data may contain zero
            // bytes.
            if (d)
                out.data.assign(reinterpret_cast<std::uint8_t*>(d),
                                reinterpret_cast<std::uint8_t*>(d) + n);
            std::free(d);
            return true;
        }
        default:
            return Fail(error, "The property list holds a value of an unknown kind.");
    }
}

// What libplist cannot be trusted with is refused before it sees the
// bytes, by a walk of the object table that the 32-byte trailer points at:
// - a text holding a NUL character (libplist asserts, ending the process);
// - nesting deeper than kMaxDepth (libplist recurses once per level, in
//   time that grows with the square of the depth);
// - references that, followed from the top object, expand into more than
//   kMaxExpandedNodes values (libplist copies a shared object once per
//   reference, so a few hundred bytes can stand for billions of values),
//   or that lead back to an object they came from.
// Objects and references that cannot be read are left for libplist to
// refuse. Returns the problem, or empty.
class BinaryTable {
  public:
    static constexpr std::uint64_t kMaxExpandedNodes = 4'000'000;

    // Keeps a view only, so the bytes must outlive this object.
    explicit BinaryTable(std::span<const std::uint8_t> b) : b_(b) {}

    std::string Problem() {
        if (b_.size() < 8 + 32) return {};
        // In a file of 100 bytes the trailer starts at 68: the two sizes sit at 74 and 75, the
        // object count at 76, the top object at 84 and the table offset at 92.
        const std::uint8_t* t = b_.data() + b_.size() - 32;
        offsetSize_ = t[6];
        refSize_ = t[7];
        std::uint64_t top = 0;
        if (!Be(b_.size() - 24, 8, count_) || !Be(b_.size() - 16, 8, top) ||
            !Be(b_.size() - 8, 8, table_))
            return {};
        // Once this passes, each table entry below count_ lies inside the data and its position
        // cannot overflow. It also bounds count_ by the file size, which limits the vectors that
        // Walk allocates.
        if (offsetSize_ == 0 || offsetSize_ > 8 || count_ > b_.size() || table_ > b_.size() ||
            (b_.size() - table_) / offsetSize_ < count_)
            return {};
        // Covers the whole table, not just what the top object reaches, and runs before the
        // refSize_ test because texts hold no references.
        for (std::uint64_t i = 0; i < count_; ++i)
            if (HasNul(i)) return "The binary property list holds a text with a NUL character.";
        if (refSize_ == 0 || refSize_ > 8 || top >= count_) return {};
        return Walk(top);
    }

  private:
    // Reads n bytes, most significant first: 01 02 gives 258. The bounds test subtracts instead of
    // adding, so a large position cannot wrap around.
    bool Be(std::size_t at, unsigned n, std::uint64_t& out) const {
        if (n == 0 || n > 8 || at > b_.size() || b_.size() - at < n) return false;
        out = 0;
        for (unsigned i = 0; i < n; ++i) out = (out << 8) | b_[at + i];
        return true;
    }

    // Where object i starts, or false.
    bool Offset(std::uint64_t i, std::uint64_t& at) const {
        // The offset found must itself point into the data, which lets callers read the marker
        // byte at once.
        return Be(static_cast<std::size_t>(table_ + i * offsetSize_), offsetSize_, at) &&
               at < b_.size();
    }

    // The length the marker at `at` gives, and where the object's body
    // starts; false when they cannot be read.
    bool Length(std::size_t at, std::uint64_t& length, std::size_t& start) const {
        // The low four bits hold lengths up to 14; 15 means an integer object follows with the
        // real length. For the bytes 5F 10 14, n is 1, the length is 0x14 = 20 and the body starts
        // at + 3.
        length = b_[at] & 0x0F;
        start = at + 1;
        if (length != 0x0F) return true;
        if (start >= b_.size() || (b_[start] >> 4) != 0x1) return false;
        const unsigned n = 1u << (b_[start] & 0x0F);
        if (!Be(start + 1, n, length)) return false;
        start += 1 + n;
        return true;
    }

    bool HasNul(std::uint64_t i) const {
        std::uint64_t at = 0;
        if (!Offset(i, at)) return false;
        const unsigned kind = b_[at] >> 4;
        if (kind != 0x5 && kind != 0x6) return false;  // ASCII and UTF-16 texts
        std::uint64_t length = 0;
        std::size_t start = 0;
        if (!Length(static_cast<std::size_t>(at), length, start)) return false;
        const std::uint64_t unit = kind == 0x6 ? 2 : 1;
        // Dividing the room left avoids overflow in length * unit, and guarantees that b_[p + 1]
        // below exists for UTF-16.
        if (start > b_.size() || length > (b_.size() - start) / unit) return false;
        for (std::uint64_t k = 0; k < length; ++k) {
            const std::size_t p = start + static_cast<std::size_t>(k * unit);
            // A UTF-16 unit is NUL only when both bytes are zero; the letter A, stored as 00 41,
            // has one zero byte and passes.
            if (b_[p] == 0 && (unit == 1 || b_[p + 1] == 0)) return true;
        }
        return false;
    }

    // The objects that object i refers to (arrays, sets and dictionaries
    // only); references that cannot be read are left out.
    void Children(std::uint64_t i, std::vector<std::uint64_t>& out) const {
        out.clear();
        std::uint64_t at = 0;
        if (!Offset(i, at)) return;
        const unsigned kind = b_[at] >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return;
        std::uint64_t length = 0;
        std::size_t start = 0;
        if (!Length(static_cast<std::size_t>(at), length, start)) return;
        // A dictionary stores a key reference and a value reference per entry, so 3 entries make
        // 6. The doubling can wrap (2^63 gives 0), which is why length is also checked by itself
        // below.
        const std::uint64_t refs = kind == 0xD ? 2 * length : length;
        if (length > b_.size() || start > b_.size() || refs > (b_.size() - start) / refSize_)
            return;
        out.reserve(static_cast<std::size_t>(refs));
        for (std::uint64_t k = 0; k < refs; ++k) {
            std::uint64_t ref = 0;
            // Walk indexes its vectors with these numbers, so one at or past count_ must not get
            // through.
            if (Be(start + static_cast<std::size_t>(k * refSize_), refSize_, ref) && ref < count_)
                out.push_back(ref);
        }
    }

    // Depth and expanded size from the top object, without recursion:
    // each object's height and size are computed once, after its children.
    std::string Walk(std::uint64_t top) {
        // kOpen marks objects on the path from the top to the current one, kDone those whose
        // height and size are final.
        enum : std::uint8_t { kNew, kOpen, kDone };
        std::vector<std::uint8_t> state(static_cast<std::size_t>(count_), kNew);
        std::vector<std::uint32_t> height(static_cast<std::size_t>(count_), 0);
        std::vector<std::uint64_t> size(static_cast<std::size_t>(count_), 0);
        struct Frame {
            std::uint64_t object;
            std::vector<std::uint64_t> children;
            std::size_t next = 0;
        };
        std::vector<Frame> stack;
        // Marks the object before its children are looked at, so that a reference to itself is
        // found as well.
        const auto open = [&](std::uint64_t object) {
            state[object] = kOpen;
            Frame f{object, {}, 0};
            Children(object, f.children);
            stack.push_back(std::move(f));
        };
        open(top);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < f.children.size()) {
                const std::uint64_t child = f.children[f.next++];
                // Meeting an open object again means a cycle. Meeting a finished one is ordinary
                // sharing, and its stored height and size are reused without another visit.
                if (state[child] == kOpen)
                    return "The binary property list refers to an object inside itself.";
                if (state[child] == kNew) {
                    // The stack size equals the child's depth, counted from 0 at the top, so the
                    // limit agrees with the one in XmlReader and FromLibplist.
                    if (stack.size() > static_cast<std::size_t>(kMaxDepth))
                        return "The property list nests too deeply.";
                    // The push may reallocate the stack and leave f dangling, so f is not touched
                    // again before the next round fetches it.
                    open(child);
                }
                continue;
            }
            std::uint32_t h = 0;
            std::uint64_t n = 1;
            for (const std::uint64_t child : f.children) {
                h = std::max(h, height[child]);
                // A child listed twice is added twice: an array holding the same 3-value object
                // two times has size 1 + 3 + 3 = 7. Arrays that each hold the next one twice pass
                // 4,000,000 at 21 levels above a single leaf. Stored sizes stay within the limit,
                // so the sum cannot overflow.
                n += size[child];
                if (n > kMaxExpandedNodes)
                    return "The binary property list stands for too many values.";
            }
            height[f.object] = h + 1;
            size[f.object] = n;
            state[f.object] = kDone;
            // The stack test misses a long path through a finished object. If one of height 200 is
            // met again below 100 open objects, the stack stays short, but the top's height comes
            // to 300. A leaf has height 1, hence the + 1.
            if (height[f.object] > static_cast<std::uint32_t>(kMaxDepth) + 1)
                return "The property list nests too deeply.";
            stack.pop_back();
        }
        return {};
    }

    std::span<const std::uint8_t> b_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, table_ = 0;
};

}  // namespace

bool IsBinary(std::span<const std::uint8_t> bytes) {
    // The size test comes first, so memcmp never reads past short input.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0;
}

std::optional<PlistNode> ReadXml(std::span<const std::uint8_t> bytes, std::string* error) {
    XmlWalker walker(bytes);
    XmlReader reader(walker, error);
    // Up to the root "plist" element, then its one value.
    for (;;) {
        // Skips the plist wrapper and stops at the first other element, so a bare root value
        // without the wrapper is read too. An end tag here means the wrapper held no value.
        if (!reader.NextElementOrEnd()) return std::nullopt;
        if (walker.nodeType() != XmlWalker::NodeType::Element) {
            Fail(error, "The document has no property list.");
            return std::nullopt;
        }
        if (walker.name() != "plist") break;
        if (walker.isEmptyElement()) {
            Fail(error, "The property list is empty.");
            return std::nullopt;
        }
    }
    PlistNode root;
    if (!reader.Value(root, 0)) return std::nullopt;
    return root;
}

std::optional<PlistNode> ReadBinary(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!IsBinary(bytes)) {
        Fail(error, "The data is not a binary property list.");
        return std::nullopt;
    }
    // libplist takes the length as 32 bits; a larger size would be cut short by the cast below.
    if (bytes.size() > UINT32_MAX) {
        Fail(error, "The property list is too large.");
        return std::nullopt;
    }
    // Must run before plist_from_bin, which would otherwise meet the input that this check turns
    // away.
    if (const std::string problem = BinaryTable(bytes).Problem(); !problem.empty()) {
        Fail(error, problem);
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                   &raw);
    if (!raw) {
        Fail(error, "The binary property list is damaged.");
        return std::nullopt;
    }
    // Frees the libplist tree on both returns below, after FromLibplist has copied what it needs.
    std::unique_ptr<void, PlistFree> owner(raw);
    PlistNode root;
    if (!FromLibplist(raw, root, 0, error)) return std::nullopt;
    return root;
}

std::optional<PlistNode> Read(std::span<const std::uint8_t> bytes, std::string* error) {
    // Whatever lacks the binary signature is treated as XML, so unrelated data is reported with an
    // XML reader's error.
    return IsBinary(bytes) ? ReadBinary(bytes, error) : ReadXml(bytes, error);
}

}  // namespace PropertyList

}  // namespace Engine
