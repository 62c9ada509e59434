#include "framework/foundation/text/text_utils.h"

#include <algorithm>

#include "engine/core/encoding.h"

namespace Tavrix {

using Engine::Culture;

const std::regex TextUtils::NAME_TOKEN{R"((\S+))"};
const char PathExtensions::localSeparator = '/';
const char PathExtensions::remoteSeparator = '/';

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Alternating text and digit parts, beginning and ending with a text part.
std::vector<std::string_view> SplitDigitRuns(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0, i = 0;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            parts.push_back(s.substr(start, i - start));
            std::size_t d = i;
            while (i < s.size() && IsDigit(s[i])) ++i;
            parts.push_back(s.substr(d, i - d));
            start = i;
        } else {
            ++i;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

// Digit runs of any length compared by value.
int CompareDigitRuns(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        std::size_t nz = s.find_first_not_of('0');
        return nz == std::string_view::npos ? std::string_view{} : s.substr(nz);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string UpperFirst(const std::string& word) {
    if (word.empty()) return word;
    std::u32string wide = Engine::Utf8ToUtf32(word);
    wide[0] = Culture::Current().ToUpper(wide[0]);
    return Engine::Utf32ToUtf8(wide);
}

std::string CaseSplit(std::string_view text, bool keepUpper) {
    if (text.empty()) return std::string(text);
    std::string s = UpperFirst(std::string(text));
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c >= 'a' && c <= 'z' && i + 1 < s.size() && s[i + 1] >= 'A' && s[i + 1] <= 'Z') {
            out.push_back(c);
            out.push_back(' ');
            char upper = s[i + 1];
            out.push_back(keepUpper ? upper : static_cast<char>(upper - 'A' + 'a'));
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace

void TextUtils::ReplaceAll(std::string& text, std::string_view oldValue,
                           std::string_view newValue) {
    if (oldValue.empty())
        throw Engine::ArgumentException("The value cannot be an empty string.", "oldValue");
    std::size_t pos = text.find(oldValue);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (; pos != std::string::npos; pos = text.find(oldValue, from)) {
        out.append(text, from, pos - from);
        out += newValue;
        from = pos + oldValue.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

std::string TextUtils::FillTags(std::string text, const Engine::ValueMap& values) {
    for (const auto& [key, value] : values) {
        if (key.IsNull() || value.IsNull())
            throw Engine::NullReferenceException(
                "Object reference not set to an instance of an object.");
        ReplaceAll(text, key.ToString(), value.ToString());
    }
    return text;
}

std::string TextUtils::ReplacePluralTag(const std::string& text, std::string_view key, int count) {
    // Matches of "<key:([^:]*):([^>]*)>", left to right, without overlap.
    const std::string open = "<" + std::string(key) + ":";
    std::string out;
    std::size_t from = 0, search = 0;
    while (true) {
        std::size_t start = text.find(open, search);
        if (start == std::string::npos) break;
        std::size_t singularBegin = start + open.size();
        std::size_t colon = text.find(':', singularBegin);
        std::size_t close =
            colon == std::string::npos ? std::string::npos : text.find('>', colon + 1);
        if (close == std::string::npos) {
            search = start + 1;
            continue;
        }
        out.append(text, from, start - from);
        if (count == 1)
            out.append(text, singularBegin, colon - singularBegin);
        else
            out.append(text, colon + 1, close - colon - 1);
        from = search = close + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

int TextUtils::CompareNaturalAscending(NullableText a, NullableText b,
                                       Engine::StringComparison comparison) {
    if (!a || !b) {
        if (!a && !b) return 0;
        return !b ? -1 : 1;
    }
    std::vector<std::string_view> pa = SplitDigitRuns(*a), pb = SplitDigitRuns(*b);
    const Culture& invariant = Culture::Invariant();
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        // The platform's integer parse: a digit run beyond the 32-bit range counts as text.
        auto na = invariant.ParseInteger<std::int32_t>(pa[i]);
        auto nb = invariant.ParseInteger<std::int32_t>(pb[i]);
        if (na.ok() && nb.ok()) {
            if (na.value != nb.value) return na.value < nb.value ? -1 : 1;
        } else if (na.ok()) {
            return -1;
        } else if (nb.ok()) {
            return 1;
        } else {
            int c = Engine::CompareStrings(pa[i], pb[i], comparison);
            if (c != 0) return c;
        }
    }
    if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
    return 0;
}

int TextUtils::CompareNaturalAscendingCaseInsensitive(NullableText a, NullableText b) {
    return CompareNaturalAscending(a, b, Engine::StringComparison::OrdinalIgnoreCase);
}

int TextUtils::CompareNaturalAscendingCaseSensitive(NullableText a, NullableText b) {
    return CompareNaturalAscending(a, b, Engine::StringComparison::Ordinal);
}

std::string TextUtils::ReturnCommonPart(const std::vector<std::string>& strings) {
    if (strings.empty()) return {};
    if (strings.size() == 1) return strings[0];
    std::vector<std::u16string> wide;
    wide.reserve(strings.size());
    for (const auto& s : strings) wide.push_back(Engine::Utf8ToUtf16(s));
    std::size_t n = wide[0].size();
    for (const auto& w : wide) n = std::min(n, w.size());
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t k = 1; k < wide.size(); ++k)
            if (wide[0][p] != wide[k][p]) return Engine::Utf16ToUtf8(wide[0].substr(0, p));
    return Engine::Utf16ToUtf8(wide[0].substr(0, n));
}

bool TextUtils::ContainsAny(std::string_view text, const std::vector<std::string>& values,
                            Engine::StringComparison comparision) {
    return std::any_of(values.begin(), values.end(), [&](const std::string& v) {
        return Engine::StringContains(text, v, comparision);
    });
}

std::vector<std::string> TextUtils::SplitWithWhiteSpaces(std::string_view text) {
    std::vector<std::string> pieces;
    const std::string_view spaces(WHITE_SPACES.data(), WHITE_SPACES.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = text.find_first_not_of(spaces, i);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(spaces, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        i = end;
    }
    return pieces;
}

std::string TextUtils::PreciseToString(float value) {
    return Culture::Current().ToString(value, NUMBER_FORMAT_FLOAT);
}

std::string TextUtils::PreciseToString(double value) {
    return Culture::Current().ToString(value, NUMBER_FORMAT_DOUBLE);
}

std::string TextUtils::PreciseToString(const Engine::Vector2& v) {
    return "(" + PreciseToString(v.x) + "," + PreciseToString(v.y) + ")";
}

std::string TextUtils::PreciseToString(const Engine::Vector3& v) {
    return "(" + PreciseToString(v.x) + "," + PreciseToString(v.y) + "," + PreciseToString(v.z) +
           ")";
}

std::string TextUtils::PreciseToString(const Engine::Vector4& v) {
    return "(" + PreciseToString(v.x) + "," + PreciseToString(v.y) + "," + PreciseToString(v.z) +
           "," + PreciseToString(v.w) + ")";
}

std::vector<std::string> TextUtils::Words(NullableText text) {
    if (!text) throw Engine::ArgumentNullException("text");
    std::string lowered = Culture::Current().ToLower(*text);
    // One pass over the code points: Unicode white space separates the
    // words, and no length of text can exhaust the stack as a regex does.
    std::vector<std::string> words;
    std::size_t start = std::string::npos;
    for (std::size_t i = 0; i < lowered.size();) {
        const std::size_t at = i;
        const bool space = Engine::IsWhiteSpace(Engine::DecodeUtf8(lowered, i));
        if (space && start != std::string::npos) {
            words.push_back(lowered.substr(start, at - start));
            start = std::string::npos;
        } else if (!space && start == std::string::npos) {
            start = at;
        }
    }
    if (start != std::string::npos) words.push_back(lowered.substr(start));
    return words;
}

std::string TextUtils::ToCamelCase(NullableText text) {
    std::string out;
    bool first = true;
    for (const auto& w : Words(text)) {
        out += first ? w : UpperFirst(w);
        first = false;
    }
    return out;
}

std::string TextUtils::ToPascalCase(NullableText text) {
    std::string out;
    for (const auto& w : Words(text)) out += UpperFirst(w);
    return out;
}

std::string TextUtils::ToSnakeCase(NullableText text) {
    std::string out;
    for (const auto& w : Words(text)) {
        if (!out.empty()) out.push_back('_');
        out += w;
    }
    return out;
}

void TextUtils::AppenStringBuilderContents(std::string& stringBuilder,
                                           const std::string& otherStringBuilder) {
    std::size_t total = stringBuilder.size() + otherStringBuilder.size();
    if (stringBuilder.capacity() < total) stringBuilder.reserve(total);
    stringBuilder += otherStringBuilder;
}

void TextUtils::AppendCollection(std::string& stringBuilder,
                                 const std::vector<std::string>& collection,
                                 std::string_view separator) {
    for (std::size_t i = 0; i < collection.size(); ++i) {
        if (i > 0 && !separator.empty()) stringBuilder += separator;
        stringBuilder += collection[i];
    }
}

std::string StringExtensions::ToSentenceCase(std::string_view text) {
    return CaseSplit(text, false);
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
    return CaseSplit(text, true);
}

int AlphanumComparatorFast::Compare(NullableText x, NullableText y) const {
    if (!x || !y) return 0;
    std::string_view a = *x, b = *y;
    std::size_t i = 0, j = 0;
    auto chunk = [](std::string_view s, std::size_t& pos) {
        std::size_t start = pos;
        bool digit = IsDigit(s[pos]);
        while (pos < s.size() && IsDigit(s[pos]) == digit) ++pos;
        return s.substr(start, pos - start);
    };
    while (i < a.size() && j < b.size()) {
        std::string_view ca = chunk(a, i), cb = chunk(b, j);
        int c = (IsDigit(ca[0]) && IsDigit(cb[0])) ? CompareDigitRuns(ca, cb)
                                                   : Culture::Current().Compare(ca, cb);
        if (c != 0) return c;
    }
    return static_cast<int>(Engine::Utf16Length(a)) - static_cast<int>(Engine::Utf16Length(b));
}

std::string PathExtensions::ConvertPath(std::string_view path, char separatorChar) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '/', separatorChar);
    std::replace(out.begin(), out.end(), '\\', separatorChar);
    return out;
}

std::string PathExtensions::ToAbsoluteRemotePath(NullableText path) {
    if (!path || path->empty()) return "/";
    std::string remote = ToRemotePath(*path);
    if (remote.front() != '/') remote.insert(remote.begin(), '/');
    return remote;
}

std::string PathExtensions::CombinePath(std::string_view path1, std::string_view path2,
                                        char separatorChar, bool convert) {
    std::string a = convert ? ConvertPath(path1, separatorChar) : std::string(path1);
    std::string b = convert ? ConvertPath(path2, separatorChar) : std::string(path2);
    if (!a.empty() && a.back() == separatorChar) a.pop_back();
    if (!b.empty() && b.front() == separatorChar) b.erase(b.begin());
    return a + separatorChar + b;
}

}  // namespace Tavrix
