/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and turns bytes into Base64, MD5 digests and hex.
 * Conversions out of UTF-8 run through DecodeOne and conversions into it through AppendUtf8, so
 * bad input gets the same replacement whichever encodings are involved. Base64 works from tables
 * built at compile time out of one alphabet; its decoder first tries the text as it stands and
 * makes a whitespace-free copy only when that does not work. No function keeps state between
 * calls.
 */
#include "engine/core/encoding.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/errors.h"

namespace Engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point from UTF-8 at i; advances i. Overlong forms,
// surrogates, values above U+10FFFF and truncated sequences give U+FFFD and
// consume the maximal invalid prefix (one byte at least).
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    char32_t cp;
    // Bounds for the next continuation byte. Some lead bytes narrow them for the second byte
    // alone: after E0 or F0 a lower value would be an overlong form, after ED a higher one would
    // be a surrogate, and after F4 a higher one would pass U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII. They fall to
    // the last branch, as do stray continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t j = i + 1;
    for (int k = 1; k < len; ++k, ++j) {
        if (j >= s.size()) {
            i = j;
            return kReplacement;
        }
        auto b = static_cast<unsigned char>(s[j]);
        // i stops on the offending byte, not after it, so that byte is decoded afresh by the next
        // call: E2 41 gives U+FFFD and then "A". ED A0 80 gives three U+FFFD, one for each byte.
        if (b < lo || b > hi) {
            i = j;
            return kReplacement;
        }
        // The narrowed bounds hold for the second byte only; later bytes may be anything from 80
        // to BF.
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: C3 A9 starts with cp = 3, and (3 << 6) | 0x29
        // gives U+00E9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i = j;
    return cp;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Must come before the length is chosen, since U+FFFD takes the three-byte branch. That branch
    // turns U+20AC, for example, into E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: a four-byte sequence gives two units, and everything else gives one
    // unit for at least one byte consumed.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = DecodeOne(s, i);
        if (cp >= 0x10000) {
            // Surrogate pair for what lies above the first 0x10000 values: U+1F600 leaves 0xF600,
            // whose top ten bits (0x3D) give D83D and low ten (0x200) give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    // A starting size only; a single unit can need up to three bytes, so the string may still
    // grow.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the text; it
        // then counts as a lone one.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // Steps over the low half, which the loop would otherwise meet again as a lone
            // surrogate.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(DecodeOne(s, i));
    return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
    return DecodeOne(utf8, i);
}

// Equals Utf8ToUtf16(s).size() without building the string, bad input included, because both walk
// the text with DecodeOne.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += DecodeOne(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

// The bytes are copied unchanged in both directions: nothing is validated and embedded zeros
// survive, so FromBytes may return text that is not valid UTF-8.
Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
std::string FromBytes(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

namespace {
// Both the encoding and the decoding tables are derived from this string, so they cannot disagree.
// The array also holds a terminating zero, hence the loops that stop at 64.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit half of a 3-byte group: one lookup and
// one two-byte store per pair of characters.
constexpr std::array<std::array<char, 2>, 4096> kCharPairs = [] {
    std::array<std::array<char, 2>, 4096> t{};
    for (int v = 0; v < 4096; ++v) t[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
    return t;
}();

}  // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    Base64EncodeInto(data, size, out);
    return out;
}

// The input must not lie inside out, which is resized and overwritten while data is still being
// read. Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
void Base64EncodeInto(const std::uint8_t* data, std::size_t size, std::string& out) {
    // A reused text of the right size is written over, not cleared first.
    out.resize((size + 2) / 3 * 4);
    char* o = out.data();
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for sizes 0 and 1. "Man" is
    // 0x4D616E; its halves 0x4D6 and 0x16E look up "TW" and "Fu".
    for (; i + 2 < size; i += 3, o += 4) {
        const std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        std::memcpy(o, kCharPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kCharPairs[v & 4095].data(), 2);
    }
    // One or two bytes may be left over. The missing ones count as zero bits and "=" fills the
    // quad: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (i + 1 == size) {
        const std::uint32_t v = data[i] << 16;
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = o[3] = '=';
    } else if (i + 2 == size) {
        const std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = '=';
    }
}

namespace {

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Each character's sextet; -1 for characters outside the alphabet.
constexpr std::array<std::int8_t, 256> kSextets = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = std::int8_t(i);
    return t;
}();

// The cast matters where char is signed: a byte above 0x7F would otherwise be a negative index.
int SextetOf(char c) {
    return kSextets[static_cast<unsigned char>(c)];
}

// For each of a quad's four places, every character's sextet already shifted
// into its place of the 24-bit group; a character outside the alphabet sets
// bit 24, so one test on the OR of the four finds any of them.
constexpr std::uint32_t kNotSextet = 1u << 24;
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlacedSextets = [] {
    std::array<std::array<std::uint32_t, 256>, 4> t{};
    for (int place = 0; place < 4; ++place)
        for (int c = 0; c < 256; ++c)
            t[place][c] = kSextets[c] < 0
                              ? kNotSextet
                              : static_cast<std::uint32_t>(kSextets[c]) << (18 - 6 * place);
    return t;
}();

// Decodes whole quads, no whitespace; false at the first fault.
bool DecodeQuads(const char* in, std::size_t chars, Bytes& result) {
    // Callers pass a multiple of four characters, so the two characters read here exist whenever
    // chars is not 0. "TWFuTQ==" has 8 characters, giving 6 - 2 = 4 bytes.
    std::size_t size = chars / 4 * 3;
    if (chars > 0 && in[chars - 1] == '=') size -= in[chars - 2] == '=' ? 2 : 1;
    result.resize(size);
    std::uint8_t* o = result.data();
    const auto* u = reinterpret_cast<const unsigned char*>(in);
    const std::size_t whole = chars == 0 ? 0 : chars - 4;  // the last quad may hold padding
    for (std::size_t quad = 0; quad < whole; quad += 4, u += 4, o += 3) {
        const std::uint32_t v = kPlacedSextets[0][u[0]] | kPlacedSextets[1][u[1]] |
                                kPlacedSextets[2][u[2]] | kPlacedSextets[3][u[3]];
        // "=" is outside the alphabet too, so padding before the last quad also ends here. The
        // buffer has been resized and partly written by then.
        if (v & kNotSextet) return false;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
    }
    if (chars == 0) return true;
    in = reinterpret_cast<const char*>(u);
    // Sextets are 0 to 63 or -1, so the OR is negative exactly when at least one of the four is
    // -1.
    int a = SextetOf(in[0]), b = SextetOf(in[1]), c = SextetOf(in[2]), d = SextetOf(in[3]);
    if ((a | b | c | d) >= 0) {
        *o++ = static_cast<std::uint8_t>((a << 2) | (b >> 4));
        *o++ = static_cast<std::uint8_t>(((b & 15) << 4) | (c >> 2));
        *o++ = static_cast<std::uint8_t>(((c & 3) << 6) | d);
        return true;
    }
    // Padding, only in the last quad.
    if (a < 0 || b < 0 || in[3] != '=') return false;
    *o++ = static_cast<std::uint8_t>((a << 2) | (b >> 4));
    // With "=" in third place one byte is enough; otherwise the third character must be a real
    // sextet and yields the second byte.
    if (in[2] != '=') {
        if (c < 0) return false;
        *o++ = static_cast<std::uint8_t>(((b & 15) << 4) | (c >> 2));
    }
    return true;
}

}  // namespace

bool TryBase64DecodeInto(std::string_view text, Bytes& buffer) {
    // Text without whitespace decodes in one pass; whitespace anywhere is
    // skipped, and the rest must be whole quads.
    if (text.size() % 4 == 0 && DecodeQuads(text.data(), text.size(), buffer)) return true;
    std::size_t chars = 0;
    for (char c : text) chars += IsBase64Space(c) ? 0 : 1;
    // If nothing was skipped, the first attempt has already settled the matter and a second pass
    // would fail as well. Text made up of whitespace alone goes on and decodes to an empty buffer.
    if (chars % 4 != 0 || chars == text.size()) return false;
    std::string clean;
    clean.reserve(chars);
    for (char c : text)
        if (!IsBase64Space(c)) clean.push_back(c);
    return DecodeQuads(clean.data(), chars, buffer);
}

bool TryBase64Decode(std::string_view text, Bytes& out) {
    // Decoding goes into a local buffer, and out is assigned only after success; that is what
    // leaves it untouched on failure.
    Bytes result;
    if (!TryBase64DecodeInto(text, result)) return false;
    out = std::move(result);
    return true;
}

Bytes Base64Decode(std::string_view text) {
    Bytes out;
    if (!TryBase64Decode(text, out))
        throw FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
            "than two "
            "padding characters, or an illegal character among the padding characters.");
    return out;
}

std::array<std::uint8_t, 16> Md5(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int len = 0;
    EVP_Digest(data, size, digest.data(), &len, EVP_md5(), nullptr);
    return digest;
}

std::string HexString(const std::uint8_t* data, std::size_t size, bool uppercase) {
    const char* digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High four bits first, so 0x4F becomes "4f", and each byte gives exactly two digits.
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

}  // namespace Engine
