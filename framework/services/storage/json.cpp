// JSON::Decode; the writer is in json_writer.cpp.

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
#include "framework/services/storage/json_words.h"

namespace Tavrix {

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;

namespace {

constexpr std::array<bool, 256> MakeSet(std::string_view chars) {
    std::array<bool, 256> t{};
    for (char c : chars) t[static_cast<unsigned char>(c)] = true;
    return t;
}
constexpr std::array<bool, 256> kWhite = MakeSet(JSON::WHITE_SPACES);
constexpr std::array<bool, 256> kWhiteOrComma = MakeSet(JSON::WHITE_SPACES_AND_COMA);
// What a byte of a number says about the number: 0 for no number byte.
enum NumberByte : std::uint8_t { kDigitOrSign = 1, kFloating = 2, kMinus = 4 };
constexpr std::array<std::uint8_t, 256> MakeNumberBytes() {
    std::array<std::uint8_t, 256> t{};
    for (char c : JSON::VALID_NUMBER_CHARACTERS) t[static_cast<unsigned char>(c)] |= kDigitOrSign;
    for (char c : JSON::FLOATING_POINT_NUMBER_TYPICAL_CHARACTERS)
        t[static_cast<unsigned char>(c)] |= kFloating;
    for (char c : JSON::SIGNED_NUMBER_TYPICAL_CHARACTERS)
        t[static_cast<unsigned char>(c)] |= kMinus;
    return t;
}
constexpr std::array<std::uint8_t, 256> kNumberByte = MakeNumberBytes();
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
        while (p_ < end_) {
            if (*p_ == ' ') {
                // Indentation: eight spaces at a time.
                while (end_ - p_ >= 8) {
                    const std::uint64_t other = JsonWords::Load(p_) ^ (JsonWords::kOnes * ' ');
                    if (other != 0) {
                        p_ += JsonWords::FirstFlagged(other);
                        break;
                    }
                    p_ += 8;
                }
                if (p_ >= end_) return;
            }
            if (!set[static_cast<unsigned char>(*p_)]) return;
            ++p_;
        }
    }

    // The end of the run of bytes a string body takes over as they are, from q.
    const char* PlainRunEnd(const char* q) const {
        using namespace JsonWords;
        while (end_ - q >= 8) {
            const std::uint64_t w = Load(q);
            const std::uint64_t stop = (w & kHighBits) | BytesEqual(w, '"') | BytesEqual(w, '\\');
            if (stop != 0) return q + FirstFlagged(stop);
            q += 8;
        }
        while (q < end_ && kStringPlain[static_cast<unsigned char>(*q)]) ++q;
        return q;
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

    // Members and items are gathered on one stack shared by every level and
    // moved into their container when it closes: each map and list is
    // allocated once at its final size, none grows step by step, and the
    // blocks of a document lie in the order they are read and written.
    Value TakeMap(std::size_t base) {
        auto map = std::make_shared<ValueMap>();
        map->Reserve(members_.size() - base);
        for (auto it = members_.begin() + static_cast<std::ptrdiff_t>(base); it != members_.end();
             ++it)
            map->Set(std::move(it->first), std::move(it->second));
        DropMembers(base);
        return Value(std::move(map));
    }

    void DropMembers(std::size_t base) {
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
    }

    Value TakeList(std::size_t base) {
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(base);
        auto list = std::make_shared<ValueList>(std::make_move_iterator(first),
                                                std::make_move_iterator(items_.end()));
        items_.erase(first, items_.end());
        return Value(std::move(list));
    }

    Value ReadObject() {
        ++p_;
        if (!Enter()) return Value();
        const std::size_t base = members_.size();
        while (p_ < end_) {
            Skip(kWhiteOrComma);
            if (p_ >= end_) break;
            if (*p_ == '}') {
                ++p_;
                --depth_;
                return TakeMap(base);
            }
            Value key = ReadValue();
            if (error_) return TakeMap(base);
            Skip(kWhite);
            if (p_ >= end_ || *p_ != ':') {
                DropMembers(base);
                return Fail();
            }
            ++p_;
            Value value = ReadValue();
            if (error_) return TakeMap(base);
            if (!key.IsNull()) members_.emplace_back(std::move(key), std::move(value));
        }
        DropMembers(base);
        return Fail();
    }

    Value ReadArray() {
        ++p_;
        if (!Enter()) return Value();
        const std::size_t base = items_.size();
        while (p_ < end_) {
            Skip(kWhiteOrComma);
            if (p_ >= end_) break;
            if (*p_ == ']') {
                ++p_;
                --depth_;
                return TakeList(base);
            }
            Value item = ReadValue();
            if (error_) return TakeList(base);
            if (!item.IsNull()) items_.push_back(std::move(item));
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(base), items_.end());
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
        const char* q = PlainRunEnd(p_);
        if (q < end_ && *q == '"') {
            p_ = q + 1;
            return Value(std::string(start, q));
        }
        buffer_.assign(start, q);
        p_ = q;
        while (true) {
            const char* run = p_;
            p_ = PlainRunEnd(p_);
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
        switch (*p_) {
            case 't':
                if (Match("true")) return Value(true);
                break;
            case 'f':
                if (Match("false")) return Value(false);
                break;
            case 'n':
                if (Match("null")) return Value();
                break;
            default:
                break;
        }
        const char* start = p_;
        unsigned seen = 0;
        while (p_ < end_) {
            const unsigned kind = kNumberByte[static_cast<unsigned char>(*p_)];
            if (kind == 0) break;
            seen |= kind;
            ++p_;
        }
        return ParseNumber(std::string_view(start, static_cast<std::size_t>(p_ - start)), seen);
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

    // `seen` holds the NumberByte bits of the text's bytes.
    Value ParseNumber(std::string_view text, unsigned seen) {
        if (text.empty()) return Fail();
        // A single leading "+" is allowed, but not before another sign.
        std::string_view body = text;
        if (body.front() == '+') {
            body.remove_prefix(1);
            if (body.empty() || body.front() == '+' || body.front() == '-') return Fail();
        }
        const char* b = body.data();
        const char* e = b + body.size();
        if (seen & kFloating) {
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
        if (seen & kMinus) {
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
    std::vector<ValueMap::Entry> members_;
    std::vector<Value> items_;
    int depth_ = 0;
    bool error_ = false;
    bool tooDeep_ = false;
};

}  // namespace

Value JSON::Decode(std::string_view data) {
    return Reader(data.data(), data.data() + data.size()).Run();
}

Value JSON::Decode(const char* data) {
    if (!data) return Value();
    return Decode(std::string_view(data));
}

}  // namespace Tavrix
