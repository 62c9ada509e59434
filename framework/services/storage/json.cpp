#include "framework/services/storage/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/errors.h"

namespace Tavrix {

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;

namespace {

// ---------------------------------------------------------------- writer

// Bytes a string can carry unchanged: printable ASCII except quote and
// backslash. Everything else takes the slow path.
constexpr std::array<bool, 256> MakePlainTable() {
    std::array<bool, 256> t{};
    for (int c = 32; c <= 126; ++c) t[static_cast<std::size_t>(c)] = true;
    t['"'] = false;
    t['\\'] = false;
    return t;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();
constexpr char kHex[] = "0123456789abcdef";

struct Builder {
    std::string* out;
    bool humanReadable;
    bool sortDictionaryEntries;
    int currentIdention;
    int humanReadableFormatMaxDepth;
    std::string_view identionSequence;
};

void AppendUnitEscape(std::string& out, char16_t unit) {
    char esc[6] = {'\\',
                   'u',
                   kHex[(unit >> 12) & 0xF],
                   kHex[(unit >> 8) & 0xF],
                   kHex[(unit >> 4) & 0xF],
                   kHex[unit & 0xF]};
    out.append(esc, 6);
}

void WriteString(std::string& out, std::string_view s) {
    out.push_back('"');
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        const char* run = p;
        while (p < end && kPlain[static_cast<unsigned char>(*p)]) ++p;
        out.append(run, static_cast<std::size_t>(p - run));
        if (p >= end) break;
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            ++p;
            switch (c) {
                case '"':
                    out.append("\\\"", 2);
                    break;
                case '\\':
                    out.append("\\\\", 2);
                    break;
                case '\b':
                    out.append("\\b", 2);
                    break;
                case '\t':
                    out.append("\\t", 2);
                    break;
                case '\n':
                    out.append("\\n", 2);
                    break;
                case '\f':
                    out.append("\\f", 2);
                    break;
                case '\r':
                    out.append("\\r", 2);
                    break;
                default:
                    AppendUnitEscape(out, c);
                    break;
            }
            continue;
        }
        // A run of non-ASCII bytes: ASCII bytes never belong to a multi-byte
        // sequence, so cutting here keeps the shared decoder's treatment of
        // bad input (U+FFFD) intact.
        const char* multi = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
        for (char16_t unit :
             Engine::Utf8ToUtf16(std::string_view(multi, static_cast<std::size_t>(p - multi))))
            AppendUnitEscape(out, unit);
    }
    out.push_back('"');
}

template <class Int>
void WriteInteger(std::string& out, Int v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Fifteen significant digits, trailing zeros dropped, exponent form outside
// [1E-04, 1E+15) as "E+XX"/"E-XX": what printf's %.15G gives.
void WriteDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out.append("null", 4);
        return;
    }
    if (d == 0) {  // negative zero is not negative
        out.push_back('0');
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    for (char* q = buf; q < r.ptr; ++q)
        if (*q == 'e') *q = 'E';
    out.append(buf, r.ptr);
}

void WriteValue(const Value& v, Builder b);

void WriteNewLine(const Builder& b) {
    b.out->push_back('\n');
    for (int i = 0; i < b.currentIdention; ++i) b.out->append(b.identionSequence);
}

// Orders keys for sorted output: texts, numbers of one kind, booleans and
// characters compare among themselves; anything else cannot be ordered.
bool KeyLess(const Value& a, const Value& b) {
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

void WriteObject(const ValueMap& map, Builder b) {
    std::string& out = *b.out;
    out.push_back('{');
    const bool indented = b.humanReadable && b.currentIdention < b.humanReadableFormatMaxDepth;
    ++b.currentIdention;
    bool first = true;
    auto member = [&](const Value& key, const Value& value) {
        if (!first) out.push_back(',');
        first = false;
        if (indented) WriteNewLine(b);
        WriteValue(key, b);
        out.push_back(':');
        WriteValue(value, b);
    };
    if (b.sortDictionaryEntries) {
        std::vector<const ValueMap::Entry*> entries;
        entries.reserve(map.Count());
        for (const auto& e : map) entries.push_back(&e);
        std::sort(entries.begin(), entries.end(),
                  [](const ValueMap::Entry* x, const ValueMap::Entry* y) {
                      return KeyLess(x->first, y->first);
                  });
        for (const auto* e : entries) member(e->first, e->second);
    } else {
        for (const auto& e : map) member(e.first, e.second);
    }
    if (indented) {
        --b.currentIdention;
        WriteNewLine(b);
    }
    out.push_back('}');
}

void WriteArray(const ValueList& list, Builder b) {
    std::string& out = *b.out;
    out.push_back('[');
    const bool indented = b.humanReadable && b.currentIdention < b.humanReadableFormatMaxDepth;
    ++b.currentIdention;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(',');
        if (indented) WriteNewLine(b);
        WriteValue(list[i], b);
    }
    if (indented) {
        --b.currentIdention;
        WriteNewLine(b);
    }
    out.push_back(']');
}

void WriteValue(const Value& v, Builder b) {
    std::string& out = *b.out;
    switch (v.kind()) {
        case Value::Kind::Null:
            out.append("null", 4);
            return;
        case Value::Kind::Map:
            WriteObject(v.AsMap(), b);
            return;
        case Value::Kind::String:
            WriteString(out, v.AsString());
            return;
        case Value::Kind::List:
            WriteArray(v.AsList(), b);
            return;
        case Value::Kind::Object: {
            const auto& obj = v.ObjectPtr();
            if (auto s = dynamic_cast<const ISerializable*>(obj.get())) {
                WriteValue(s->Serialize(), b);
                return;
            }
            WriteString(out, obj->ToString());
            return;
        }
        case Value::Kind::Bool:
            if (v.AsBool())
                out.append("true", 4);
            else
                out.append("false", 5);
            return;
        case Value::Kind::Int16:
        case Value::Kind::Int32:
        case Value::Kind::Int64:
            WriteInteger(out, v.IntegerAsInt64());
            return;
        case Value::Kind::UInt16:
        case Value::Kind::UInt32:
        case Value::Kind::UInt64:
            WriteInteger(out, v.IntegerAsUInt64());
            return;
        case Value::Kind::Float:
            WriteDouble(out, static_cast<double>(v.AsFloat()));
            return;
        case Value::Kind::Double:
            WriteDouble(out, v.AsDouble());
            return;
        case Value::Kind::Int8:
        case Value::Kind::UInt8:
        case Value::Kind::Char:
            WriteString(out, v.ToString());
            return;
    }
}

// ---------------------------------------------------------------- reader

constexpr std::array<bool, 256> MakeSet(std::string_view chars) {
    std::array<bool, 256> t{};
    for (char c : chars) t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kWhite = MakeSet(JSON::WHITE_SPACES);
constexpr std::array<bool, 256> kWhiteOrComma = MakeSet(JSON::WHITE_SPACES_AND_COMA);
constexpr std::array<bool, 256> kNumberChar = MakeSet(JSON::VALID_NUMBER_CHARACTERS);
// Bytes a string body can take over without a closer look.
constexpr std::array<bool, 256> MakeStringPlain() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = true;
    t['"'] = false;
    t['\\'] = false;
    return t;
}
constexpr std::array<bool, 256> kStringPlain = MakeStringPlain();

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence at p (lead byte >= 0x80), or the
// negated length of the invalid prefix to replace by U+FFFD.
int Utf8SequenceLength(const char* p, const char* end) {
    auto b0 = static_cast<unsigned char>(*p);
    int len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        if (p + k >= end) return -k;
        auto b = static_cast<unsigned char>(p[k]);
        if (b < lo || b > hi) return -k;
        lo = 0x80;
        hi = 0xBF;
    }
    return len;
}

class Reader {
  public:
    Reader(const char* begin, const char* end) : p_(begin), end_(end) {
        buffer_.reserve(JSON::DEFAULT_STRING_BUILDER_INITIAL_CAPACITY);
    }

    Value Run() {
        Value v = ReadValue();
        if (tooDeep_) return Value();
        return v;
    }

  private:
    void Skip(const std::array<bool, 256>& set) {
        while (p_ < end_ && set[static_cast<unsigned char>(*p_)]) ++p_;
    }

    Value Fail() {
        error_ = true;
        return Value();
    }

    Value ReadValue() {
        Skip(kWhite);
        if (p_ >= end_) return Value();
        switch (*p_) {
            case '"':
                return ReadString();
            case '[':
                return ReadArray();
            case '{':
                return ReadObject();
            default:
                return ReadLiteralOrNumber();
        }
    }

    bool Enter() {
        if (++depth_ > JSON::MAX_DECODE_DEPTH) {
            tooDeep_ = true;
            error_ = true;
            return false;
        }
        return true;
    }

    Value ReadObject() {
        ++p_;
        if (!Enter()) return Value();
        auto map = std::make_shared<ValueMap>();
        while (p_ < end_) {
            Skip(kWhiteOrComma);
            if (p_ >= end_) break;
            if (*p_ == '}') {
                ++p_;
                --depth_;
                return Value(std::move(map));
            }
            Value key = ReadValue();
            if (error_) return Value(std::move(map));
            Skip(kWhite);
            if (p_ >= end_ || *p_ != ':') return Fail();
            ++p_;
            Value value = ReadValue();
            if (error_) return Value(std::move(map));
            if (!key.IsNull()) map->Set(key, std::move(value));
        }
        return Fail();
    }

    Value ReadArray() {
        ++p_;
        if (!Enter()) return Value();
        auto list = std::make_shared<ValueList>();
        while (p_ < end_) {
            Skip(kWhiteOrComma);
            if (p_ >= end_) break;
            if (*p_ == ']') {
                ++p_;
                --depth_;
                return Value(std::move(list));
            }
            Value item = ReadValue();
            if (error_) return Value(std::move(list));
            if (!item.IsNull()) list->push_back(std::move(item));
        }
        return Fail();
    }

    // Four hexadecimal digits after "\u"; -1 when they are not there.
    int ReadHex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            int h = HexValue(p_[i]);
            if (h < 0) return -1;
            v = (v << 4) | h;
        }
        p_ += 4;
        return v;
    }

    Value ReadString() {
        ++p_;
        // Common case: no escapes and no bytes above ASCII.
        const char* start = p_;
        const char* q = p_;
        while (q < end_ && kStringPlain[static_cast<unsigned char>(*q)]) ++q;
        if (q < end_ && *q == '"') {
            p_ = q + 1;
            return Value(std::string(start, q));
        }
        buffer_.assign(start, q);
        p_ = q;
        while (true) {
            const char* run = p_;
            while (p_ < end_ && kStringPlain[static_cast<unsigned char>(*p_)]) ++p_;
            buffer_.append(run, p_);
            if (p_ >= end_) return Fail();
            char c = *p_;
            if (c == '"') {
                ++p_;
                return Value(buffer_);
            }
            if (c == '\\') {
                ++p_;
                if (p_ >= end_) return Fail();
                char e = *p_++;
                switch (e) {
                    case '"':
                    case '/':
                    case '\\':
                        buffer_.push_back(e);
                        break;
                    case 'b':
                        buffer_.push_back('\b');
                        break;
                    case 'f':
                        buffer_.push_back('\f');
                        break;
                    case 'n':
                        buffer_.push_back('\n');
                        break;
                    case 'r':
                        buffer_.push_back('\r');
                        break;
                    case 't':
                        buffer_.push_back('\t');
                        break;
                    case 'u': {
                        int unit = ReadHex4();
                        if (unit < 0) return Fail();
                        if (unit >= 0xD800 && unit <= 0xDBFF) {
                            // A high surrogate must be followed by an escaped
                            // low one; the pair is one code point.
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail();
                            p_ += 2;
                            int low = ReadHex4();
                            if (low < 0xDC00 || low > 0xDFFF) return Fail();
                            Engine::AppendUtf8(
                                buffer_, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                             (static_cast<char32_t>(low) - 0xDC00));
                        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                            return Fail();  // a lone low surrogate has no text form
                        } else {
                            Engine::AppendUtf8(buffer_, static_cast<char32_t>(unit));
                        }
                        break;
                    }
                    default:
                        return Fail();
                }
                continue;
            }
            // A byte above ASCII: keep well-formed UTF-8, replace the rest.
            int len = Utf8SequenceLength(p_, end_);
            if (len > 0) {
                buffer_.append(p_, static_cast<std::size_t>(len));
                p_ += len;
            } else {
                buffer_.append("\xEF\xBF\xBD", 3);
                p_ += -len;
            }
        }
    }

    bool Match(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size()) return false;
        if (std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    Value ReadLiteralOrNumber() {
        if (Match("true")) return Value(true);
        if (Match("false")) return Value(false);
        if (Match("null")) return Value();
        const char* start = p_;
        while (p_ < end_ && kNumberChar[static_cast<unsigned char>(*p_)]) ++p_;
        return ParseNumber(std::string_view(start, static_cast<std::size_t>(p_ - start)));
    }

    // The largest finite double with the text's sign: what a number outside
    // its type's range reads as.
    static Value Saturated(std::string_view text) {
        double m = std::numeric_limits<double>::max();
        return Value(text.front() == '-' ? -m : m);
    }

    // True when a double text that did not fit was too large rather than too
    // small: the decimal exponent of its first significant digit is positive.
    static bool Overflows(std::string_view text) {
        std::size_t i = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool seenPoint = false, seenDigit = false;
        long long intDigits = 0, leadingFractionZeros = 0;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
            char c = text[i];
            if (c == '.') {
                seenPoint = true;
                continue;
            }
            if (!seenDigit && c == '0') {
                if (seenPoint) ++leadingFractionZeros;
                continue;
            }
            if (!seenPoint) ++intDigits;
            seenDigit = true;
        }
        if (!seenDigit) return false;
        // Decimal exponent of the first significant digit.
        long long pos = intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1);
        long long exp = 0;
        if (i < text.size()) {
            ++i;
            bool neg = false;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
            for (; i < text.size(); ++i) {
                exp = exp * 10 + (text[i] - '0');
                if (exp > 1000000) break;
            }
            if (neg) exp = -exp;
        }
        return pos + exp > 0;
    }

    Value ParseNumber(std::string_view text) {
        if (text.empty()) return Fail();
        // A single leading "+" is allowed, but not before another sign.
        std::string_view body = text;
        if (body.front() == '+') {
            body.remove_prefix(1);
            if (body.empty() || body.front() == '+' || body.front() == '-') return Fail();
        }
        const char* b = body.data();
        const char* e = b + body.size();
        if (text.find_first_of(JSON::FLOATING_POINT_NUMBER_TYPICAL_CHARACTERS) !=
            std::string_view::npos) {
            // from_chars takes a leading "-" but must not see a second sign.
            if (b < e && *b == '-' && b + 1 < e && (b[1] == '-' || b[1] == '+')) return Fail();
            double d = 0;
            auto r = std::from_chars(b, e, d, std::chars_format::general);
            if (r.ptr != e) return Fail();
            if (r.ec == std::errc::result_out_of_range)
                return Overflows(body) ? Saturated(text) : Value(text.front() == '-' ? -0.0 : 0.0);
            if (r.ec != std::errc()) return Fail();
            return Value(d);
        }
        if (text.find('-') != std::string_view::npos) {
            std::int64_t v = 0;
            auto r = std::from_chars(b, e, v);
            if (r.ptr != e) return Fail();
            if (r.ec == std::errc::result_out_of_range) return Saturated(text);
            if (r.ec != std::errc()) return Fail();
            return Value(v);
        }
        std::uint64_t v = 0;
        auto r = std::from_chars(b, e, v);
        if (r.ptr != e) return Fail();
        if (r.ec == std::errc::result_out_of_range) return Saturated(text);
        if (r.ec != std::errc()) return Fail();
        return Value(v);
    }

    const char* p_;
    const char* end_;
    std::string buffer_;
    int depth_ = 0;
    bool error_ = false;
    bool tooDeep_ = false;
};

}  // namespace

std::string JSON::Encode(const Value& data, bool humanReadable, bool sortDictionaryEntries,
                         int humanReadableFormatMaxDepth, std::string_view identionSequence) {
    std::string out;
    out.reserve(DEFAULT_STRING_BUILDER_INITIAL_CAPACITY);
    WriteValue(data, Builder{&out, humanReadable, sortDictionaryEntries, 0,
                             humanReadableFormatMaxDepth, identionSequence});
    return out;
}

Value JSON::Decode(std::string_view data) {
    return Reader(data.data(), data.data() + data.size()).Run();
}

Value JSON::Decode(const char* data) {
    if (!data) return Value();
    return Decode(std::string_view(data));
}

}  // namespace Tavrix
