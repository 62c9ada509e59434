#include "engine/net/plist/property_list.h"

#include <plist/plist.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/net/plist/xml_walker.h"

namespace Engine {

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

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::optional<DateTime> DateFromReferenceTicks(long double ticks) {
    const long double total = static_cast<long double>(ReferenceDateTicks()) + ticks;
    if (!(total >= DateTime::MinTicks && total <= DateTime::MaxTicks)) return std::nullopt;
    return DateTime(static_cast<std::int64_t>(total), DateTimeKind::Utc);
}

// "2024-12-18T09:41:07Z", the only form property lists write.
std::optional<DateTime> ParseXmlDate(std::string_view text) {
    int y, mo, d, h, mi, s;
    char z = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
        z != 'Z')
        return std::nullopt;
    try {
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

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

    bool Value(PlistNode& out, int depth) {
        if (depth > kMaxDepth) return Fail(error_, "The property list nests too deeply.");
        const std::string tag = w_.name();
        const bool empty = w_.isEmptyElement();
        if (tag == "dict") {
            out.kind = PlistKind::Dictionary;
            if (empty) return true;
            for (;;) {
                if (!NextElementOrEnd()) return false;
                if (w_.nodeType() == XmlWalker::NodeType::EndElement) return true;
                if (w_.name() != "key") return Fail(error_, "A dictionary entry has no key.");
                std::string key;
                if (!Text(key)) return false;
                if (!NextElementOrEnd() || w_.nodeType() != XmlWalker::NodeType::Element)
                    return Fail(error_, "A dictionary key has no value.");
                PlistNode value;
                if (!Value(value, depth + 1)) return false;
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
            return empty || Text(out.string);  // "<true></true>" is accepted too
        }
        std::string text;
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

    XmlWalker& w_;
    std::string* error_;
};

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};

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
            std::free(s);
            return true;
        }
        case PLIST_UINT:
        case PLIST_UID: {
            out.kind = PlistKind::Integer;
            uint64_t v = 0;
            if (plist_get_node_type(node) == PLIST_UID)
                plist_get_uid_val(node, &v);
            else
                plist_get_uint_val(node, &v);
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

// libplist asserts (ends the process) on a text holding a NUL character,
// so such a file is refused before it reaches the library. Walks the
// object offset table that the 32-byte trailer points at; a table or an
// object that cannot be read is left for libplist to refuse.
bool HasTextWithNul(std::span<const std::uint8_t> b) {
    if (b.size() < 8 + 32) return false;
    const std::uint8_t* t = b.data() + b.size() - 32;
    const unsigned offsetSize = t[6];
    const auto be = [&](std::size_t at, unsigned n, std::uint64_t& out) {
        if (n == 0 || n > 8 || at > b.size() || b.size() - at < n) return false;
        out = 0;
        for (unsigned i = 0; i < n; ++i) out = (out << 8) | b[at + i];
        return true;
    };
    std::uint64_t count = 0, table = 0;
    if (!be(b.size() - 24, 8, count) || !be(b.size() - 8, 8, table)) return false;
    if (offsetSize == 0 || offsetSize > 8 || count > b.size() || table > b.size() ||
        (b.size() - table) / offsetSize < count)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t at = 0;
        be(static_cast<std::size_t>(table + i * offsetSize), offsetSize, at);
        if (at >= b.size()) continue;
        const std::uint8_t marker = b[at];
        const unsigned kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;  // ASCII and UTF-16 texts
        std::uint64_t length = marker & 0x0F;
        std::size_t start = static_cast<std::size_t>(at) + 1;
        if (length == 0x0F) {
            if (start >= b.size() || (b[start] >> 4) != 0x1) continue;
            const unsigned n = 1u << (b[start] & 0x0F);
            if (!be(start + 1, n, length)) continue;
            start += 1 + n;
        }
        const std::uint64_t unit = kind == 0x6 ? 2 : 1;
        if (start > b.size() || length > (b.size() - start) / unit) continue;
        for (std::uint64_t k = 0; k < length; ++k) {
            const std::size_t p = start + static_cast<std::size_t>(k * unit);
            if (b[p] == 0 && (unit == 1 || b[p + 1] == 0)) return true;
        }
    }
    return false;
}

}  // namespace

bool IsBinary(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0;
}

std::optional<PlistNode> ReadXml(std::span<const std::uint8_t> bytes, std::string* error) {
    XmlWalker walker(bytes);
    XmlReader reader(walker, error);
    // Up to the root "plist" element, then its one value.
    for (;;) {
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
    if (bytes.size() > UINT32_MAX) {
        Fail(error, "The property list is too large.");
        return std::nullopt;
    }
    if (HasTextWithNul(bytes)) {
        Fail(error, "The binary property list holds a text with a NUL character.");
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                   &raw);
    if (!raw) {
        Fail(error, "The binary property list is damaged.");
        return std::nullopt;
    }
    std::unique_ptr<void, PlistFree> owner(raw);
    PlistNode root;
    if (!FromLibplist(raw, root, 0, error)) return std::nullopt;
    return root;
}

std::optional<PlistNode> Read(std::span<const std::uint8_t> bytes, std::string* error) {
    return IsBinary(bytes) ? ReadBinary(bytes, error) : ReadXml(bytes, error);
}

}  // namespace PropertyList

}  // namespace Engine
