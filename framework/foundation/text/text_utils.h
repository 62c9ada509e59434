#pragma once
// Text helpers: tag filling and plural tags for display texts, natural-order
// comparisons, common prefixes, fixed-precision number text (current
// culture), case conversions of identifiers, white-space splitting, text
// builders (std::string) and local/remote path joining. Lengths and indices
// count UTF-16 units, as the original runtime did.

#include <array>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/math/vector.h"

namespace Tavrix {

// A nullable text argument: std::nullopt stands for a missing text.
using NullableText = std::optional<std::string_view>;

class TextUtils {
  public:
    static constexpr std::string_view DATE_TIME_FORMAT_LONG = "yyyy.MM.dd HH:mm:ss.ffff";
    static constexpr std::string_view DATE_TIME_FORMAT_SHORT = "yyyy.MM.dd HH:mm";
    static constexpr std::string_view NUMBER_FORMAT_DOUBLE = "0.0000000000000000";
    static constexpr std::string_view NUMBER_FORMAT_FLOAT = "0.00000000";
    static constexpr std::array<char, 5> WHITE_SPACES{' ', '\t', '\n', '\r', '\t'};
    // One run of non-white-space characters.
    static const std::regex NAME_TOKEN;

    // Replaces every occurrence of each key by its value, entries in the
    // dictionary's enumeration order (later ones see earlier results).
    // Works with any dictionary or sequence of text pairs.
    template <class Dictionary>
    requires(!std::is_same_v<std::remove_cvref_t<Dictionary>, Engine::ValueMap>) static std::string
        FillTags(std::string text, const Dictionary& values) {
        for (const auto& [key, value] : values) ReplaceAll(text, key, value);
        return text;
    }
    // The untyped form: keys and values by their text forms; a null key or
    // value raises NullReferenceException.
    static std::string FillTags(std::string text, const Engine::ValueMap& values);

    // "<key:singular:plural>" tags: the singular form for a count of exactly
    // 1, the plural form otherwise. Keys are matched literally.
    template <class Dictionary>
    static std::string HandlePlurarl(std::string text, const Dictionary& values) {
        for (const auto& [key, count] : values)
            text = ReplacePluralTag(text, key, static_cast<int>(count));
        return text;
    }

    // Natural order: digit runs compare as numbers and sort before text;
    // a missing text sorts after any text.
    static int CompareNaturalAscending(
        NullableText a, NullableText b,
        Engine::StringComparison comparison = Engine::StringComparison::OrdinalIgnoreCase);
    static int CompareNaturalAscendingCaseInsensitive(NullableText a, NullableText b);
    static int CompareNaturalAscendingCaseSensitive(NullableText a, NullableText b);

    static std::string ReturnCommonPart(const std::vector<std::string>& strings);
    static bool ContainsAny(std::string_view text, const std::vector<std::string>& values,
                            Engine::StringComparison comparision);
    static std::vector<std::string> SplitWithWhiteSpaces(std::string_view text);

    static std::string PreciseToString(float value);
    static std::string PreciseToString(double value);
    static std::string PreciseToString(const Engine::Vector2& v);
    static std::string PreciseToString(const Engine::Vector3& v);
    static std::string PreciseToString(const Engine::Vector4& v);

    // A missing text raises ArgumentNullException naming "text".
    static std::string ToCamelCase(NullableText text);
    static std::string ToPascalCase(NullableText text);
    static std::string ToSnakeCase(NullableText text);

    // Text builders are std::string here.
    static void Clear(std::string& stringBuilder) { stringBuilder.clear(); }
    static void AppenStringBuilderContents(std::string& stringBuilder,
                                           const std::string& otherStringBuilder);
    static void AppendCollection(std::string& stringBuilder,
                                 const std::vector<std::string>& collection,
                                 std::string_view separator = {});

    // Replaces every occurrence of oldValue (ordinal); an empty oldValue
    // raises ArgumentException naming "oldValue".
    static void ReplaceAll(std::string& text, std::string_view oldValue, std::string_view newValue);

  private:
    static std::string ReplacePluralTag(const std::string& text, std::string_view key, int count);
    static std::vector<std::string> Words(NullableText text);
};

class StringExtensions {
  public:
    // helloWorldAgain -> "Hello world again".
    static std::string ToSentenceCase(std::string_view text);
    // helloWorldAgain -> "Hello World Again".
    static std::string ToTitleCase(std::string_view text);
};

// Orders texts by alternating digit and non-digit chunks: digit chunks by
// numeric value (any length), others by the current culture's order.
class AlphanumComparatorFast {
  public:
    AlphanumComparatorFast() = default;
    int Compare(NullableText x, NullableText y) const;
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

class PathExtensions {
  public:
    static const char localSeparator;   // '/' on this platform
    static const char remoteSeparator;  // '/'

    static std::string ConvertPath(std::string_view path, char separatorChar);
    static std::string ToLocalPath(std::string_view path) {
        return ConvertPath(path, localSeparator);
    }
    static std::string ToRemotePath(std::string_view path) {
        return ConvertPath(path, remoteSeparator);
    }
    static std::string ToAbsoluteRemotePath(NullableText path);
    static std::string CombinePath(std::string_view path1, std::string_view path2,
                                   char separatorChar, bool convert = true);
    static std::string CombineLocalPath(std::string_view path1, std::string_view path2,
                                        bool convert = true) {
        return CombinePath(path1, path2, localSeparator, convert);
    }
    static std::string CombineRemotePath(std::string_view path1, std::string_view path2,
                                         bool convert = true) {
        return CombinePath(path1, path2, remoteSeparator, convert);
    }
};

}  // namespace Tavrix
