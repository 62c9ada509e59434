// JSON::Encode. The writer keeps its own write position in one growing
// buffer: every piece of output (a number, an escaped string, a line break)
// asks once for room and is then written without further checks, instead of
// a capacity check and a copy call per character or fragment.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"
#include "framework/services/storage/json.h"
#include "framework/services/storage/json_words.h"

namespace Tavrix {

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;

namespace {

// Bytes a string can carry unchanged: printable ASCII except quote and
// backslash.
constexpr std::array<bool, 256> MakePlainTable() {
    std::array<bool, 256> t{};
    for (int c = 32; c <= 126; ++c) t[static_cast<std::size_t>(c)] = true;
    t['"'] = false;
    t['\\'] = false;
    return t;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();

// The second character of the two-character escapes; 0 where an ASCII byte
// needs a \u escape instead.
constexpr std::array<char, 128> MakeShortEscapes() {
    std::array<char, 128> t{};
    t['"'] = '"';
    t['\\'] = '\\';
    t['\b'] = 'b';
    t['\t'] = 't';
    t['\n'] = 'n';
    t['\f'] = 'f';
    t['\r'] = 'r';
    return t;
}
constexpr std::array<char, 128> kShortEscape = MakeShortEscapes();
constexpr char kHex[] = "0123456789abcdef";

// The top bit of each byte of `w` that the plain table refuses (below 32,
// quote, backslash, 127 and above); only the first flagged byte is certain.
constexpr std::uint64_t SpecialBytes(std::uint64_t w) {
    using namespace JsonWords;
    return (w & kHighBits) | BytesBelow(w, 0x20) | BytesEqual(w, '"') | BytesEqual(w, '\\') |
           BytesEqual(w, 0x7F);
}

// Fifteen significant digits, trailing zeros dropped, exponent form outside
// [1E-04, 1E+15) as "E+XX"/"E-XX": what printf's %.15G gives, from the
// digits of `d` rounded to fifteen places.
char* LayOutG15(char* o, bool negative, const char* digits, int count, int exponent) {
    while (count > 1 && digits[count - 1] == '0') --count;
    if (negative) *o++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, static_cast<std::size_t>(count - 1));
            o += count - 1;
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *o++ = '0';
        return std::to_chars(o, o + 4, magnitude).ptr;
    }
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        std::memset(o, '0', static_cast<std::size_t>(-exponent - 1));
        o += -exponent - 1;
        std::memcpy(o, digits, static_cast<std::size_t>(count));
        return o + count;
    }
    const int whole = exponent + 1;
    if (count <= whole) {
        std::memcpy(o, digits, static_cast<std::size_t>(count));
        std::memset(o + count, '0', static_cast<std::size_t>(whole - count));
        return o + whole;
    }
    std::memcpy(o, digits, static_cast<std::size_t>(whole));
    o += whole;
    *o++ = '.';
    std::memcpy(o, digits + whole, static_cast<std::size_t>(count - whole));
    return o + (count - whole);
}

// The shortest digits that read back as `d` are quick to find; they are
// d's own fifteen-digit rounding when there are at most fifteen of them, and
// round to it when the digits past the fifteenth are clearly off the
// halfway mark: for a normal double they differ from its exact value by at
// most 0.111 of a unit in the fifteenth place. Anything closer to halfway,
// and subnormals (whose precision is lower), take the exact rounding.
// Writes at most 32 bytes at `o` and returns the end.
char* FormatDouble(char* o, double d) {
    if (!std::isfinite(d)) {
        std::memcpy(o, "null", 4);
        return o + 4;
    }
    if (d == 0) {  // negative zero is not negative
        *o = '0';
        return o + 1;
    }
    if (std::fabs(d) >= std::numeric_limits<double>::min()) {
        char text[32];
        const char* end =
            std::to_chars(text, text + sizeof text, d, std::chars_format::scientific).ptr;
        const char* p = text;
        const bool negative = *p == '-';
        if (negative) ++p;
        char digits[20];
        int count = 0;
        for (; *p != 'e'; ++p)
            if (*p != '.') digits[count++] = *p;
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        bool exact = count <= 15;
        if (!exact) {
            int tail = digits[15] - '0';
            if (count == 17) tail = tail * 10 + (digits[16] - '0');
            const int half = count == 17 ? 50 : 5;
            const int margin = count == 17 ? 12 : 2;  // 0.111 of a unit, rounded up
            if (tail <= half - margin || tail >= half + margin) {
                exact = true;
                count = 15;
                if (tail > half) {
                    int i = 14;
                    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
                    if (i >= 0) {
                        ++digits[i];
                    } else {  // 999...9 rounds up to 1000...0
                        digits[0] = '1';
                        ++exponent;
                    }
                }
            }
        }
        if (exact) return LayOutG15(o, negative, digits, count, exponent);
    }
    char* start = o;
    char* end = std::to_chars(o, o + 32, d, std::chars_format::general, 15).ptr;
    if (char* e = std::find(start, end, 'e'); e != end) *e = 'E';
    return end;
}

class Writer {
  public:
    Writer(bool humanReadable, bool sortDictionaryEntries, int humanReadableFormatMaxDepth,
           std::string_view identionSequence)
        : humanReadable_(humanReadable),
          sortDictionaryEntries_(sortDictionaryEntries),
          humanReadableFormatMaxDepth_(humanReadableFormatMaxDepth),
          identionSequence_(identionSequence) {
        out_.resize(JSON::DEFAULT_STRING_BUILDER_INITIAL_CAPACITY);
        pos_ = out_.data();
        end_ = pos_ + out_.size();
    }

    std::string Take() && {
        out_.resize(static_cast<std::size_t>(pos_ - out_.data()));
        return std::move(out_);
    }

    void WriteValue(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null:
                Put("null");
                return;
            case Value::Kind::Map:
                WriteObject(**v.TryGet<std::shared_ptr<ValueMap>>());
                return;
            case Value::Kind::String:
                WriteString(*v.TryGet<std::string>());
                return;
            case Value::Kind::List:
                WriteArray(**v.TryGet<std::shared_ptr<ValueList>>());
                return;
            case Value::Kind::Object: {
                const auto& obj = v.ObjectPtr();
                if (auto s = dynamic_cast<const ISerializable*>(obj.get())) {
                    WriteValue(s->Serialize());
                    return;
                }
                WriteString(obj->ToString());
                return;
            }
            case Value::Kind::Bool:
                Put(*v.TryGet<bool>() ? std::string_view("true") : std::string_view("false"));
                return;
            case Value::Kind::Int16:
            case Value::Kind::Int32:
            case Value::Kind::Int64:
                WriteInteger(v.IntegerAsInt64());
                return;
            case Value::Kind::UInt16:
            case Value::Kind::UInt32:
            case Value::Kind::UInt64:
                WriteInteger(v.IntegerAsUInt64());
                return;
            case Value::Kind::Float:
                pos_ = FormatDouble(Room(32), static_cast<double>(*v.TryGet<float>()));
                return;
            case Value::Kind::Double:
                pos_ = FormatDouble(Room(32), *v.TryGet<double>());
                return;
            case Value::Kind::Int8:
            case Value::Kind::UInt8:
            case Value::Kind::Char:
                WriteString(v.ToString());
                return;
        }
    }

  private:
    // Room for n more bytes at the write position.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - pos_) < n) Grow(n);
        return pos_;
    }

    void Grow(std::size_t n) {
        const auto used = static_cast<std::size_t>(pos_ - out_.data());
        out_.resize(std::max(out_.size() * 2, used + n));
        pos_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    void Put(std::string_view s) {
        std::memcpy(Room(s.size()), s.data(), s.size());
        pos_ += s.size();
    }

    void Put(char c) {
        *Room(1) = c;
        ++pos_;
    }

    template <class Int>
    void WriteInteger(Int v) {
        char* o = Room(24);
        pos_ = std::to_chars(o, o + 24, v).ptr;
    }

    static char* UnitEscape(char* o, char32_t unit) {
        o[0] = '\\';
        o[1] = 'u';
        o[2] = kHex[(unit >> 12) & 0xF];
        o[3] = kHex[(unit >> 8) & 0xF];
        o[4] = kHex[(unit >> 4) & 0xF];
        o[5] = kHex[unit & 0xF];
        return o + 6;
    }

    void WriteString(std::string_view s) {
        // At most six bytes per input byte: an ASCII escape is six, and a
        // four-byte sequence becomes two six-byte escapes. That room is
        // asked for once; within it, whole words may be copied ahead.
        char* o = Room(s.size() * 6 + 2);
        *o++ = '"';
        const char* p = s.data();
        const char* const end = p + s.size();
        while (true) {
            while (end - p >= 8) {
                const std::uint64_t w = JsonWords::Load(p);
                std::memcpy(o, &w, 8);
                const std::uint64_t special = SpecialBytes(w);
                if (special != 0) {
                    const int plain = JsonWords::FirstFlagged(special);
                    p += plain;
                    o += plain;
                    break;
                }
                p += 8;
                o += 8;
            }
            while (p < end && kPlain[static_cast<unsigned char>(*p)]) *o++ = *p++;
            if (p >= end) break;
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                ++p;
                if (const char e = kShortEscape[c]) {
                    o[0] = '\\';
                    o[1] = e;
                    o += 2;
                } else {
                    o = UnitEscape(o, c);
                }
                continue;
            }
            // A run of non-ASCII bytes: ASCII bytes never belong to a
            // multi-byte sequence, so the run is decoded on its own with the
            // shared decoder's treatment of bad input (U+FFFD).
            const char* multi = p;
            while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
            const std::string_view run(multi, static_cast<std::size_t>(p - multi));
            for (std::size_t i = 0; i < run.size();) {
                char32_t cp = Engine::DecodeUtf8(run, i);
                if (cp >= 0x10000) {
                    cp -= 0x10000;
                    o = UnitEscape(o, 0xD800 + (cp >> 10));
                    o = UnitEscape(o, 0xDC00 + (cp & 0x3FF));
                } else {
                    o = UnitEscape(o, cp);
                }
            }
        }
        *o++ = '"';
        pos_ = o;
    }

    void WriteNewLine() {
        const std::size_t unit = identionSequence_.size();
        char* o = Room(1 + unit * static_cast<std::size_t>(depth_));
        *o++ = '\n';
        for (int i = 0; i < depth_; ++i, o += unit) std::memcpy(o, identionSequence_.data(), unit);
        pos_ = o;
    }

    // Orders keys for sorted output: texts, numbers of one kind, booleans
    // and characters compare among themselves; anything else cannot be
    // ordered.
    static bool KeyLess(const Value& a, const Value& b) {
        if (a.kind() == b.kind()) {
            switch (a.kind()) {
                case Value::Kind::String:
                    return Engine::Culture::Current().Compare(a.AsString(), b.AsString()) < 0;
                case Value::Kind::Bool:
                    return !a.AsBool() && b.AsBool();
                case Value::Kind::Char:
                    return a.AsChar() < b.AsChar();
                case Value::Kind::Float:
                case Value::Kind::Double:
                    return a.NumberAsDouble() < b.NumberAsDouble();
                default:
                    if (a.IsSignedInteger()) return a.IntegerAsInt64() < b.IntegerAsInt64();
                    if (a.IsInteger()) return a.IntegerAsUInt64() < b.IntegerAsUInt64();
                    break;
            }
        }
        throw Engine::InvalidOperationException("Failed to compare two elements in the array.");
    }

    void WriteMember(const Value& key, const Value& value, bool first, bool indented) {
        if (!first) Put(',');
        if (indented) WriteNewLine();
        WriteValue(key);
        Put(':');
        WriteValue(value);
    }

    void WriteObject(const ValueMap& map) {
        Put('{');
        const bool indented = humanReadable_ && depth_ < humanReadableFormatMaxDepth_;
        ++depth_;
        bool first = true;
        if (sortDictionaryEntries_) {
            std::vector<const ValueMap::Entry*> entries;
            entries.reserve(map.Count());
            for (const auto& e : map) entries.push_back(&e);
            std::sort(entries.begin(), entries.end(),
                      [](const ValueMap::Entry* x, const ValueMap::Entry* y) {
                          return KeyLess(x->first, y->first);
                      });
            for (const auto* e : entries) {
                WriteMember(e->first, e->second, first, indented);
                first = false;
            }
        } else {
            for (const auto& e : map) {
                WriteMember(e.first, e.second, first, indented);
                first = false;
            }
        }
        --depth_;
        if (indented) WriteNewLine();
        Put('}');
    }

    void WriteArray(const ValueList& list) {
        Put('[');
        const bool indented = humanReadable_ && depth_ < humanReadableFormatMaxDepth_;
        ++depth_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) Put(',');
            if (indented) WriteNewLine();
            WriteValue(list[i]);
        }
        --depth_;
        if (indented) WriteNewLine();
        Put(']');
    }

    const bool humanReadable_;
    const bool sortDictionaryEntries_;
    const int humanReadableFormatMaxDepth_;
    const std::string_view identionSequence_;
    int depth_ = 0;
    std::string out_;
    char* pos_;
    char* end_;
};

}  // namespace

std::string JSON::Encode(const Value& data, bool humanReadable, bool sortDictionaryEntries,
                         int humanReadableFormatMaxDepth, std::string_view identionSequence) {
    Writer writer(humanReadable, sortDictionaryEntries, humanReadableFormatMaxDepth,
                  identionSequence);
    writer.WriteValue(data);
    return std::move(writer).Take();
}

}  // namespace Tavrix
