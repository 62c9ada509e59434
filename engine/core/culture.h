#pragma once
// Number text, casing and text comparison as the runtime's cultures gave
// them. The current culture is the invariant one unless the application (or
// a test, through ScopedCulture) installs another. Numbers that the game
// stores are written and read with Culture::Invariant() explicitly; only
// display texts and the preference store's number text follow Current().
//
// Choices made here, since a full locale database is out of scope:
// - Casing is the simple one-to-one mapping of ASCII, Latin-1, Latin
//   Extended-A (without the dotted/dotless i pair and the long s), basic
//   Greek and basic Cyrillic. Other characters are left as they are. Every
//   culture uses the same mapping.
// - Culture comparison is a three-level collation: first by base letter
//   (case and Latin-1 accents removed; white space and controls, then
//   punctuation and symbols, then digits, then letters), then unaccented
//   before accented, then lower case before upper case. It gives the order a
//   player expects for names ("apple" < "Banana" < "cherry", "a" < "A").
// - Ordinal comparisons compare UTF-16 code units, as the runtime did.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

enum class NumberParseStatus : std::uint8_t { Ok, FormatError, Overflow };

template <class T>
struct NumberParseResult {
    T value{};
    NumberParseStatus status = NumberParseStatus::FormatError;
    bool ok() const noexcept { return status == NumberParseStatus::Ok; }
};

enum class StringComparison : std::uint8_t {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

class Culture {
  public:
    struct Info {
        std::string name;  // "" for the invariant culture
        std::string decimalSeparator = ".";
        std::string groupSeparator = ",";
        std::string negativeSign = "-";
        std::string positiveSign = "+";
        std::string nanSymbol = "NaN";
        std::string positiveInfinitySymbol = "Infinity";
        std::string negativeInfinitySymbol = "-Infinity";
    };

    explicit Culture(Info info);

    static const Culture& Invariant() noexcept;
    // A culture with "," as decimal and "." as group separator ("de-DE").
    static const Culture& CommaDecimal() noexcept;
    static const Culture& Current() noexcept;
    // Makes a copy of the culture current for the rest of the run (start-up
    // only; tests use ScopedCulture). The copy is never freed, so references
    // handed out by Current() stay valid.
    static void SetCurrent(const Culture& culture);

    const std::string& name() const noexcept { return info_.name; }
    const std::string& decimalSeparator() const noexcept { return info_.decimalSeparator; }
    const std::string& groupSeparator() const noexcept { return info_.groupSeparator; }
    const std::string& negativeSign() const noexcept { return info_.negativeSign; }
    const std::string& positiveSign() const noexcept { return info_.positiveSign; }
    const Info& info() const noexcept { return info_; }
    bool IsInvariantForm() const noexcept { return invariantForm_; }

    // Number text. Formats: "" or "G" or "R" - the shortest text that reads
    // back to the same value, switching to "1E+15" / "1E-05" forms where the
    // runtime did; "F<n>" - fixed with n decimals (2 without n); "N<n>" - the
    // same with group separators; a custom pattern of zeros with an optional
    // decimal point ("0.00000000") - the value first rounded to 7 (float) or
    // 15 (double) significant digits. Rounding is half away from zero on the
    // exact binary value. Any other format raises FormatException.
    std::string ToString(double value, std::string_view format = {}) const;
    std::string ToString(float value, std::string_view format = {}) const;
    std::string ToString(std::int64_t value, std::string_view format = {}) const;
    std::string ToString(std::uint64_t value, std::string_view format = {}) const;
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> &&
             !std::same_as<T, std::uint64_t>) std::string
        ToString(T value, std::string_view format = {})
    const {
        if constexpr (std::is_signed_v<T>)
            return ToString(static_cast<std::int64_t>(value), format);
        else
            return ToString(static_cast<std::uint64_t>(value), format);
    }

    // Integer grammar: optional white space, optional sign, decimal digits,
    // optional white space. Out of the type's range is Overflow.
    template <std::integral T>
    requires(!std::same_as<T, bool>) NumberParseResult<T> ParseInteger(std::string_view text)
    const {
        auto r = ParseIntegerRaw(text);
        NumberParseResult<T> out;
        out.status = r.status;
        if (r.status != NumberParseStatus::Ok) return out;
        if (r.negative) {
            // Magnitude of the most negative value of T, as unsigned.
            std::uint64_t limit =
                std::is_signed_v<T>
                    ? static_cast<std::uint64_t>(-(std::numeric_limits<T>::min() + 1)) + 1u
                    : 0u;
            if (r.magnitude > limit) {
                out.status = NumberParseStatus::Overflow;
                return out;
            }
            out.value = r.magnitude == 0
                            ? T{0}
                            : static_cast<T>(-static_cast<std::int64_t>(r.magnitude - 1) - 1);
        } else {
            if (r.magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out.status = NumberParseStatus::Overflow;
                return out;
            }
            out.value = static_cast<T>(r.magnitude);
        }
        return out;
    }

    // Floating-point grammar: white space, sign, digits with the culture's
    // group separators between them, the culture's decimal separator, an
    // exponent (e or E, optional sign, digits), white space; or the NaN and
    // infinity symbols (any letter case). A finite text beyond the type's
    // range is Overflow; one too small for it reads as zero.
    NumberParseResult<double> ParseDouble(std::string_view text) const;
    NumberParseResult<float> ParseFloat(std::string_view text) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    char32_t ToUpper(char32_t c) const noexcept;
    char32_t ToLower(char32_t c) const noexcept;

    // The culture's order of two texts: negative, 0 or positive.
    int Compare(std::string_view a, std::string_view b, bool ignoreCase = false) const;

  private:
    struct RawInteger {
        NumberParseStatus status;
        bool negative;
        std::uint64_t magnitude;
    };
    RawInteger ParseIntegerRaw(std::string_view text) const;

    Info info_;
    bool invariantForm_;  // separators and signs are the invariant ones
};

// Installs a culture as current for its lifetime and restores the previous
// one; for tests and scoped display work on the main thread.
class ScopedCulture {
  public:
    explicit ScopedCulture(const Culture& culture);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

  private:
    Culture culture_;
    const Culture* previous_;
};

// Texts compared the runtime's ways; ordinal forms by UTF-16 code units
// (ignoring case: after the invariant upper-case mapping).
int CompareStrings(std::string_view a, std::string_view b, StringComparison comparison);
bool StringEquals(std::string_view a, std::string_view b, StringComparison comparison);
// Whether value occurs in text under the comparison (the empty value always does).
bool StringContains(std::string_view text, std::string_view value, StringComparison comparison);

// The runtime's white-space test for number parsing: tab to carriage return and space.
constexpr bool IsNumberWhiteSpace(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace Engine
