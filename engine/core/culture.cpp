/*
 * Formats and parses numbers by a culture's symbols, maps letter case and compares strings.
 * Floating values become a Decimal (digits and a scale) through to_chars, are rounded there in
 * decimal, and are then laid out with the culture's separators; parsing goes the other way,
 * rewriting the text into a neutral form for from_chars. Case mapping and comparison work from
 * built-in rules and read nothing from the culture's Info. The current culture is a single atomic
 * pointer for the process, so whatever it points at must outlive its readers.
 */
#include "engine/core/culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <mutex>
#include <system_error>

#include "engine/core/encoding.h"
#include "engine/core/errors.h"

namespace Engine {

namespace {

// ---------------------------------------------------------------- cultures

Culture::Info CommaDecimalInfo() {
    Culture::Info info;
    info.name = "de-DE";
    info.decimalSeparator = ",";
    info.groupSeparator = ".";
    return info;
}

// One slot for all threads, not one per thread. Being a local static, it is set up on first use
// and so works even when called during static initialisation elsewhere.
std::atomic<const Culture*>& CurrentSlot() {
    static std::atomic<const Culture*> slot{&Culture::Invariant()};
    return slot;
}

// ---------------------------------------------------------------- digits

// A decimal number 0.d1d2d3... x 10^scale; digits carry no leading or
// trailing zeros, and are empty for zero.
struct Decimal {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Zero has one form, empty digits with scale 0, whatever route led to it; the layouts test for
// empty digits and rely on this.
void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Reads to_chars' scientific output "d.ddde+XX".
void ReadScientific(const char* begin, const char* end, Decimal& d) {
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    int exponent = 0;
    // from_chars reads a minus but not a plus, so a plus is stepped over.
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, lead);
    // The point moves from after the first digit to before it, hence the + 1: "1.25e+02" gives
    // digits 125 and scale 3, that is 0.125 x 10^3.
    d.scale = exponent + 1 - static_cast<int>(lead);
    TrimTrailingZeros(d);
}

// The fewest digits that read back as the same F. The type matters: 0.1f gives the single digit 1,
// while the same value widened to double would need many more. The sign is taken before the zero
// test, so negative zero stays negative.
template <class F>
Decimal ShortestDigits(F value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    ReadScientific(buf, r.ptr, d);
    return d;
}

// The decimal digits of the binary value, correctly rounded to `wanted`
// significant digits plus a margin of guard digits, so that the half-away
// rounding below decides on digits that are exact or as good as exact. A
// double has at most 767 significant digits, so 770 is always exact.
Decimal PreciseDigits(double value, int wanted) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    // In scientific form the precision counts digits after the point, so one more significant
    // digit than this comes out. The cap also keeps the output, with its point and exponent,
    // inside the 800 byte buffer.
    int precision = std::clamp(wanted + 20, 20, 770);
    char buf[800];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           precision);
    ReadScientific(buf, r.ptr, d);
    return d;
}

// An upper bound of the number of integer digits of a finite value.
int IntegerDigitsBound(double value) {
    if (value == 0) return 1;
    // 0.30103 is log10(2), which turns the binary exponent into a decimal one. For 1000, ilogb is
    // 9, giving 2 + 2 = 4 digits. Too high an estimate costs some digits, while too low a one
    // would eat into the guard digits.
    return std::max(1, static_cast<int>(std::ilogb(value) * 0.30103) + 2);
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
    // With no more digits than asked for there is nothing to round, and the index below would be
    // out of range.
    if (static_cast<int>(d.digits.size()) <= keep) return;
    // The cut lies above the first digit's place, so the value is below a tenth of the last unit
    // kept and becomes zero: 0.004 at one decimal has scale -2 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    // Trailing nines would turn into zeros, which Decimal doesn't store, so they are dropped and
    // the digit before them goes up. If nothing is left, the carry makes a new leading 1: 9996
    // with scale 1, cut to three digits, becomes 1 with scale 2, which is 10. A keep of 0 takes
    // the same path, so 0.5 at no decimals becomes 1.
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits = "1";
            d.scale += 1;
        } else {
            d.digits.back() = static_cast<char>(d.digits.back() + 1);
        }
    }
    TrimTrailingZeros(d);
}

// Positions outside the stored digits read as zero on both sides. This is what restores trimmed
// zeros and supplies those between the point and the first digit of a small number.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(index)]
               : '0';
}

void AppendGrouped(std::string& out, std::string_view integerDigits, const std::string& group) {
    std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 has
        // seven, so they fall before index 1 and index 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += group;
        out.push_back(integerDigits[i]);
    }
}

// Fixed layout with exactly `decimals` fraction digits and at least
// `minIntegerDigits` integer digits.
std::string LayoutFixed(const Decimal& d, int decimals, bool grouped, bool sign,
                        int minIntegerDigits, const Culture::Info& info) {
    std::string integer;
    int intCount = std::max(d.scale, 0);
    for (int i = 0; i < intCount; ++i) integer.push_back(DigitAt(d, i));
    if (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    std::string out;
    if (sign) out += info.negativeSign;
    if (grouped)
        AppendGrouped(out, integer, info.groupSeparator);
    else
        out += integer;
    if (decimals > 0) {
        out += info.decimalSeparator;
        // Fraction digits start at index scale, which may be negative: 0.05 is digit 5 with scale
        // -1, so index -1 gives 0 and index 0 gives 5.
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
    }
    return out;
}

// The runtime's default (round-trip) layout: plain digits unless the
// exponent is beyond the type's precision or below -5.
std::string LayoutShortest(const Decimal& d, int precision, const Culture::Info& info) {
    std::string out;
    if (d.negative) out += info.negativeSign;
    if (d.digits.empty()) return out + "0";
    int len = static_cast<int>(d.digits.size());
    // A number with more digits than the precision may still be written plainly up to its own
    // length. At precision 15, 1E+15 has scale 16 and goes to exponent form, while a 17-digit
    // whole number of scale 17 stays plain.
    int maxDigits = std::max(len, precision);
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (len > 1) {
            out += info.decimalSeparator;
            out.append(d.digits, 1, std::string::npos);
        }
        int exponent = d.scale - 1;
        out.push_back('E');
        out += exponent < 0 ? info.negativeSign : info.positiveSign;
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    if (d.scale <= 0) {
        out += "0";
        out += info.decimalSeparator;
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out += d.digits;
        return out;
    }
    // The scale may exceed the digit count, and DigitAt then fills with zeros: digit 5 with scale
    // 3 prints 500.
    for (int i = 0; i < d.scale; ++i) out.push_back(DigitAt(d, i));
    if (len > d.scale) {
        out += info.decimalSeparator;
        out.append(d.digits, static_cast<std::size_t>(d.scale), std::string::npos);
    }
    return out;
}

// What a format string asks for. The defaults describe the empty format, and minIntegerDigits is
// changed by custom patterns alone.
struct FormatPattern {
    enum Kind { Shortest, Fixed, Number, Custom } kind = Shortest;
    int decimals = 0;
    int minIntegerDigits = 1;
};

[[noreturn]] void BadFormat() {
    throw FormatException("Format specifier was invalid.");
}

FormatPattern ParseFormat(std::string_view f) {
    FormatPattern form;
    if (f.empty()) return form;
    char c = f[0];
    if (c == 'G' || c == 'g' || c == 'R' || c == 'r') {
        if (f.size() != 1) BadFormat();
        return form;
    }
    if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        form.kind = (c == 'F' || c == 'f') ? FormatPattern::Fixed : FormatPattern::Number;
        form.decimals = 2;
        if (f.size() > 1) {
            int n = 0;
            auto r = std::from_chars(f.data() + 1, f.data() + f.size(), n);
            // The number must use up the rest of the format, so "F2x" is refused.
            if (r.ec != std::errc() || r.ptr != f.data() + f.size() || n > 99) BadFormat();
            form.decimals = n;
        }
        return form;
    }
    // Custom pattern "000.0000".
    std::size_t point = f.find('.');
    if (f.find_first_not_of("0.") != std::string_view::npos ||
        (point != std::string_view::npos && f.find('.', point + 1) != std::string_view::npos))
        BadFormat();
    form.kind = FormatPattern::Custom;
    // The zeros on each side of the point are counted: "000.0000" asks for at least three integer
    // digits and exactly four decimals, "00" for two and none.
    form.minIntegerDigits = static_cast<int>(point == std::string_view::npos ? f.size() : point);
    form.decimals = point == std::string_view::npos ? 0 : static_cast<int>(f.size() - point - 1);
    return form;
}

std::string FormatFloating(double value, int precision, bool isFloat, std::string_view format,
                           const Culture::Info& info) {
    // These return before the format is parsed, so a malformed format throws for finite values
    // only.
    if (std::isnan(value)) return info.nanSymbol;
    if (std::isinf(value))
        return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
    FormatPattern form = ParseFormat(format);
    switch (form.kind) {
        case FormatPattern::Shortest:
            // A float goes back to float first; the widening to double was exact, so this recovers
            // the original value and its short digits.
            return LayoutShortest(
                isFloat ? ShortestDigits(static_cast<float>(value)) : ShortestDigits(value),
                precision, info);
        case FormatPattern::Fixed:
        case FormatPattern::Number: {
            // The digits needed depend on the size of the value, since the cut is counted from the
            // decimal point: integer digits plus decimals, with the guard digits added by
            // PreciseDigits.
            Decimal d = PreciseDigits(value, IntegerDigitsBound(value) + form.decimals);
            RoundAt(d, d.scale + form.decimals);
            return LayoutFixed(d, form.decimals, form.kind == FormatPattern::Number, d.negative, 1,
                               info);
        }
        case FormatPattern::Custom: {
            Decimal d = PreciseDigits(value, precision);
            // A pattern rounds twice, first to the type's precision and then to the decimals.
            // 1.005 is stored slightly below that value: F2 sees the digits 10049 and gives 1.00,
            // while "0.00" first rounds to fifteen digits, gets 1005 and gives 1.01.
            RoundAt(d, precision);
            RoundAt(d, d.scale + form.decimals);
            // A pattern shows no sign for a value that rounded to zero.
            return LayoutFixed(d, form.decimals, false, d.negative && !d.digits.empty(),
                               form.minIntegerDigits, info);
        }
    }
    return {};
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format,
                          const Culture::Info& info) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
    FormatPattern form = ParseFormat(format);
    std::string out;
    if (negative) out += info.negativeSign;
    if (form.kind == FormatPattern::Number)
        AppendGrouped(out, digits, info.groupSeparator);
    else {
        // Padding comes after the sign, so -7 with "000" gives -007.
        if (form.kind == FormatPattern::Custom &&
            static_cast<int>(digits.size()) < form.minIntegerDigits)
            out.append(static_cast<std::size_t>(form.minIntegerDigits) - digits.size(), '0');
        out += digits;
    }
    // An integer has no fraction, so the decimals are plain zeros: 5 with "F" gives 5.00, as F and
    // N default to two.
    if (form.kind != FormatPattern::Shortest && form.decimals > 0) {
        out += info.decimalSeparator;
        out.append(static_cast<std::size_t>(form.decimals), '0');
    }
    return out;
}

// ---------------------------------------------------------------- parsing

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    // An empty prefix never matches. Otherwise an empty group separator would match in the parsing
    // loop without moving forward, and the loop would not end. `at` may equal the text's length
    // but not exceed it, or substr throws.
    return !prefix.empty() && text.substr(at, prefix.size()) == prefix;
}

std::string_view TrimNumberWhiteSpace(std::string_view t) {
    while (!t.empty() && IsNumberWhiteSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsNumberWhiteSpace(t.back())) t.remove_suffix(1);
    return t;
}

// Folds A to Z only; other bytes, including those of multi-byte characters, must match exactly.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Tries the special symbols, then a direct read by from_chars, then a scan that rewrites the text
// in the neutral form. The direct read is a shortcut: whatever it can't take whole, including a
// value out of range, falls through to the scan, which decides the status.
template <class F>
NumberParseResult<F> ParseReal(std::string_view text, const Culture::Info& info) {
    NumberParseResult<F> out;
    std::string_view t = TrimNumberWhiteSpace(text);
    if (t.empty()) return out;

    auto ok = [&](F v) {
        out.value = v;
        out.status = NumberParseStatus::Ok;
        return out;
    };
    if (EqualsAsciiIgnoreCase(t, info.nanSymbol)) return ok(std::numeric_limits<F>::quiet_NaN());
    if (EqualsAsciiIgnoreCase(t, info.positiveInfinitySymbol) ||
        EqualsAsciiIgnoreCase(t, info.positiveSign + info.positiveInfinitySymbol))
        return ok(std::numeric_limits<F>::infinity());
    if (EqualsAsciiIgnoreCase(t, info.negativeInfinitySymbol) ||
        EqualsAsciiIgnoreCase(t, info.negativeSign + info.positiveInfinitySymbol))
        return ok(-std::numeric_limits<F>::infinity());

    // The invariant form of a plain number reads straight through the library.
    if (info.decimalSeparator == "." && info.negativeSign == "-" &&
        t.find(info.groupSeparator) == std::string_view::npos) {
        std::size_t first = t[0] == '-' ? 1 : 0;
        // from_chars also knows words such as "inf" and "nan"; asking for a digit or point first
        // leaves those to the culture's own symbols.
        if (first < t.size() && ((t[first] >= '0' && t[first] <= '9') || t[first] == '.')) {
            F v{};
            auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
            if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return ok(v);
        }
    }

    std::size_t i = 0;
    bool negative = false;
    if (StartsWith(t, i, info.negativeSign)) {
        negative = true;
        i += info.negativeSign.size();
    } else if (StartsWith(t, i, info.positiveSign)) {
        i += info.positiveSign.size();
    }

    std::string norm;
    norm.reserve(t.size() + 8);
    bool anyDigit = false, inFraction = false;
    std::size_t point = std::string::npos;
    // Group separators are skipped wherever they follow a digit before the decimal separator, with
    // no check on group sizes. With comma decimals "1.234,5" becomes 1234.5, and "1.5" becomes 15.
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            norm.push_back(c);
            anyDigit = true;
            ++i;
        } else if (!inFraction && StartsWith(t, i, info.decimalSeparator)) {
            point = norm.size();
            norm.push_back('.');
            inFraction = true;
            i += info.decimalSeparator.size();
        } else if (!inFraction && anyDigit && StartsWith(t, i, info.groupSeparator)) {
            i += info.groupSeparator.size();
        } else {
            break;
        }
    }
    if (!anyDigit) return out;

    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (StartsWith(t, j, info.negativeSign)) {
            expNegative = true;
            j += info.negativeSign.size();
        } else if (StartsWith(t, j, info.positiveSign)) {
            j += info.positiveSign.size();
        }
        std::size_t start = j;
        for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j)
            if (exponent < 1000000) exponent = exponent * 10 + (t[j] - '0');
        // An exponent mark must be followed by at least one digit.
        if (j == start) return out;
        if (expNegative) exponent = -exponent;
        i = j;
    }
    if (i != t.size()) return out;

    // The exponent is written even when it is zero, so the search for 'e' in the range check below
    // has something to find.
    norm.push_back('e');
    norm += std::to_string(exponent);
    F value{};
    auto r =
        std::from_chars(norm.data(), norm.data() + norm.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: tell them apart by the decimal magnitude.
        std::size_t first = norm.find_first_of("123456789");
        std::size_t pointAt = point == std::string::npos ? norm.find('e') : point;
        // Places from the first nonzero digit to the point, positive when it stands before the
        // point. "1e400" gives 1 + 400, an overflow; "0.001e-400" gives -2 - 400, an underflow.
        long magnitude = first < pointAt ? static_cast<long>(pointAt - first)
                                         : -static_cast<long>(first - pointAt - 1);
        if (magnitude + exponent > 0) {
            out.status = NumberParseStatus::Overflow;
            return out;
        }
        // Too small to represent counts as a successful parse of zero, and the sign is still
        // applied below.
        value = 0;
    } else if (r.ec != std::errc()) {
        return out;
    }
    return ok(negative ? -value : value);
}

// ---------------------------------------------------------------- casing

char32_t UpperOf(char32_t c) noexcept {
    // Simple one-to-one mappings for ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic.
    // Everything else is returned unchanged, as are letters whose capital would take two
    // characters, such as U+00DF. Compare ignoring case by ordinal depends on this table, so a
    // change here also changes which strings count as equal.
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // In these two stretches the capitals have odd code points; in the rest of the block they
        // have even ones, which is why the parity test is reversed.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x178) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // The final sigma U+03C2 shares its capital with the ordinary sigma. Subtracting 32 would give
    // U+03A2, which is unassigned.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Mirrors UpperOf range by range, but the two are not exact inverses: U+00B5 goes up to U+039C,
// which comes down to U+03BC, and a final sigma comes back as an ordinary one.
char32_t LowerOf(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool IsAscii(std::string_view s) noexcept {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <char32_t (*Map)(char32_t) noexcept>
std::string MapCase(std::string_view text) {
    // ASCII letters map to ASCII letters, so the bytes can be changed in place without decoding.
    // Other text goes through code points, because a mapped letter may take a different number of
    // bytes.
    if (IsAscii(text)) {
        std::string out(text);
        for (char& c : out) c = static_cast<char>(Map(static_cast<unsigned char>(c)));
        return out;
    }
    std::u32string wide = Utf8ToUtf32(text);
    for (char32_t& c : wide) c = Map(c);
    return Utf32ToUtf8(wide);
}

// ---------------------------------------------------------------- collation

// The letter without its Latin-1 accent (lower case in, lower case out).
char32_t BaseLetter(char32_t c) noexcept {
    // The table is indexed from U+00E0 and holds lower case letters, so the caller must lower the
    // letter first. Entries that are their own code point are letters or signs kept distinct.
    if (c < 0xE0 || c > 0xFF) return c;
    static constexpr char32_t table[32] = {
        'a',  'a', 'a', 'a', 'a', 'a', 0xE6, 'c',  'e', 'e', 'e', 'e', 'i', 'i', 'i',  'i',
        0xF0, 'n', 'o', 'o', 'o', 'o', 'o',  0xF7, 'o', 'u', 'u', 'u', 'u', 'y', 0xFE, 'y'};
    return table[c - 0xE0];
}

// Order of the classes: spaces and control characters, then punctuation and signs, then digits,
// then letters. Beyond Latin-1 every character counts as a letter.
int Group(char32_t c) noexcept {
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return 0;
    if (c >= '0' && c <= '9') return 2;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 3;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return 1;
    return 3;
}

std::uint32_t PrimaryWeight(char32_t c) noexcept {
    char32_t folded = BaseLetter(LowerOf(c));
    // The class sits above bit 24, and a code point needs at most 21 bits, so the class decides
    // first and the letter only within it.
    return (static_cast<std::uint32_t>(Group(c)) << 24) | static_cast<std::uint32_t>(folded);
}

int Sign(long long v) noexcept {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Compares in passes, each reached only if the earlier ones found no difference: base letters,
// length, accents, then case. An accent therefore decides only between words otherwise alike: "áb"
// sorts before "ac", though "a" sorts before "á".
int Collate(const std::u32string& a, const std::u32string& b, bool ignoreCase) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t x = PrimaryWeight(a[i]), y = PrimaryWeight(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // Past this point the lengths are equal, so n covers both strings completely in the later
    // passes.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {  // accents: plain letter first
        char32_t x = LowerOf(a[i]), y = LowerOf(b[i]);
        if (x != y) return Sign(static_cast<long long>(x) - static_cast<long long>(y));
    }
    if (ignoreCase) return 0;
    for (std::size_t i = 0; i < n; ++i) {  // case: lower first
        if (a[i] != b[i]) {
            bool aLower = LowerOf(a[i]) == a[i];
            return aLower ? -1 : 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- ordinal

char16_t UpperUnit(char16_t u) noexcept {
    // Half of a surrogate pair is no character by itself and is left as it is.
    if (u >= 0xD800 && u <= 0xDFFF) return u;
    return static_cast<char16_t>(UpperOf(u));
}

// Orders by UTF-16 code units, not by bytes or code points. The two can differ: U+1F600 starts
// with the unit D83D and so sorts before U+FF21. For pure ASCII the orders agree, so that case
// skips the conversion. The result is a difference rather than -1, 0 or 1; "a" against "c" gives
// -2.
int CompareOrdinal(std::string_view a, std::string_view b, bool ignoreCase) {
    if (IsAscii(a) && IsAscii(b)) {
        std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (ignoreCase) {
                // Folding goes to upper case, which affects the order against the signs between
                // the cases: "_" is 95 and sorts after "a", folded to 65.
                x = static_cast<int>(UpperOf(static_cast<char32_t>(x)));
                y = static_cast<int>(UpperOf(static_cast<char32_t>(y)));
            }
            if (x != y) return x - y;
        }
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    }
    std::u16string x = Utf8ToUtf16(a), y = Utf8ToUtf16(b);
    std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t p = ignoreCase ? UpperUnit(x[i]) : x[i];
        char16_t q = ignoreCase ? UpperUnit(y[i]) : y[i];
        if (p != q) return static_cast<int>(p) - static_cast<int>(q);
    }
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

}  // namespace

// ---------------------------------------------------------------- Culture

Culture::Culture(Info info) : info_(std::move(info)) {
    // Records whether plain to_chars output already matches this culture, which lets the integer
    // ToString skip the general path.
    invariantForm_ = info_.decimalSeparator == "." && info_.groupSeparator == "," &&
                     info_.negativeSign == "-" && info_.positiveSign == "+";
}

const Culture& Culture::Invariant() noexcept {
    static const Culture invariant{Info{}};
    return invariant;
}

const Culture& Culture::CommaDecimal() noexcept {
    static const Culture comma{CommaDecimalInfo()};
    return comma;
}

const Culture& Culture::Current() noexcept {
    return *CurrentSlot().load(std::memory_order_acquire);
}

// Stores a copy, so the caller's culture may go away afterwards. The copies are kept for the life
// of the process, because a reference from Current() may still be in use on another thread. A
// deque doesn't move its elements when it grows at the end, so earlier pointers stay good; the
// mutex guards the deque, while readers need only the atomic slot.
void Culture::SetCurrent(const Culture& culture) {
    static std::mutex mutex;
    static std::deque<Culture> kept;
    std::lock_guard lock(mutex);
    kept.push_back(culture);
    CurrentSlot().store(&kept.back(), std::memory_order_release);
}

std::string Culture::ToString(double value, std::string_view format) const {
    return FormatFloating(value, 15, false, format, info_);
}

std::string Culture::ToString(float value, std::string_view format) const {
    return FormatFloating(static_cast<double>(value), 7, true, format, info_);
}

std::string Culture::ToString(std::int64_t value, std::string_view format) const {
    if (format.empty() && invariantForm_) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, r.ptr);
    }
    // Negating the smallest int64 directly would overflow. Adding 1 first gives
    // -9223372036854775807, which can be negated, and the 1 is put back in unsigned arithmetic.
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u
                                        : static_cast<std::uint64_t>(value);
    return FormatInteger(value < 0, magnitude, format, info_);
}

std::string Culture::ToString(std::uint64_t value, std::string_view format) const {
    // With no sign, separator or decimals, the digits are the same in every culture.
    if (format.empty()) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, r.ptr);
    }
    return FormatInteger(false, value, format, info_);
}

// Returns sign and magnitude apart and leaves the limits of the target type to the caller: "-1"
// comes back as negative with magnitude 1. Group separators are not accepted, only white space
// around the number and one sign.
Culture::RawInteger Culture::ParseIntegerRaw(std::string_view text) const {
    RawInteger r{NumberParseStatus::FormatError, false, 0};
    std::size_t i = 0, n = text.size();
    while (i < n && IsNumberWhiteSpace(text[i])) ++i;
    if (StartsWith(text, i, info_.negativeSign)) {
        r.negative = true;
        i += info_.negativeSign.size();
    } else if (StartsWith(text, i, info_.positiveSign)) {
        i += info_.positiveSign.size();
    }
    std::size_t start = i;
    bool overflow = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests whether magnitude * 10 + digit still fits without computing it. After
        // 1844674407370955161 a 5 fits and a 6 doesn't. The scan goes on after an overflow so that
        // trailing text is still reported as a format error; the magnitude then has no meaning.
        if (r.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            r.magnitude = r.magnitude * 10 + digit;
    }
    if (i == start) return r;
    while (i < n && IsNumberWhiteSpace(text[i])) ++i;
    if (i != n) return r;
    r.status = overflow ? NumberParseStatus::Overflow : NumberParseStatus::Ok;
    return r;
}

NumberParseResult<double> Culture::ParseDouble(std::string_view text) const {
    return ParseReal<double>(text, info_);
}

NumberParseResult<float> Culture::ParseFloat(std::string_view text) const {
    return ParseReal<float>(text, info_);
}

std::string Culture::ToUpper(std::string_view text) const {
    return MapCase<UpperOf>(text);
}
std::string Culture::ToLower(std::string_view text) const {
    return MapCase<LowerOf>(text);
}
char32_t Culture::ToUpper(char32_t c) const noexcept {
    return UpperOf(c);
}
char32_t Culture::ToLower(char32_t c) const noexcept {
    return LowerOf(c);
}

// Uses nothing of the culture itself, so CurrentCulture and InvariantCulture comparisons give the
// same order.
int Culture::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
    return Collate(Utf8ToUtf32(a), Utf8ToUtf32(b), ignoreCase);
}

// ---------------------------------------------------------------- ScopedCulture

ScopedCulture::ScopedCulture(const Culture& culture)
    : culture_(culture), previous_(CurrentSlot().exchange(&culture_, std::memory_order_acq_rel)) {}

// Puts back what was current at construction, so nested scopes must end innermost first. A
// SetCurrent made inside the scope is undone as well.
ScopedCulture::~ScopedCulture() {
    CurrentSlot().store(previous_, std::memory_order_release);
}

// ---------------------------------------------------------------- comparisons

int CompareStrings(std::string_view a, std::string_view b, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::CurrentCulture:
            return Culture::Current().Compare(a, b, false);
        case StringComparison::CurrentCultureIgnoreCase:
            return Culture::Current().Compare(a, b, true);
        case StringComparison::InvariantCulture:
            return Culture::Invariant().Compare(a, b, false);
        case StringComparison::InvariantCultureIgnoreCase:
            return Culture::Invariant().Compare(a, b, true);
        case StringComparison::Ordinal:
            return CompareOrdinal(a, b, false);
        case StringComparison::OrdinalIgnoreCase:
            return CompareOrdinal(a, b, true);
    }
    return 0;
}

bool StringEquals(std::string_view a, std::string_view b, StringComparison comparison) {
    // Equal bytes suffice here, which avoids the decoding that an ordering needs.
    if (comparison == StringComparison::Ordinal) return a == b;
    return CompareStrings(a, b, comparison) == 0;
}

bool StringContains(std::string_view text, std::string_view value, StringComparison comparison) {
    if (value.empty()) return true;
    switch (comparison) {
        case StringComparison::Ordinal:
        case StringComparison::CurrentCulture:
        case StringComparison::InvariantCulture:
            // The culture modes search exact bytes as Ordinal does, so accents and case count. No
            // collation is applied, unlike in CompareStrings.
            return text.find(value) != std::string_view::npos;
        default: {
            // Ignoring case: compare the upper-case forms.
            std::string t = MapCase<UpperOf>(text), v = MapCase<UpperOf>(value);
            return t.find(v) != std::string::npos;
        }
    }
}

}  // namespace Engine
