/*
 * Turns a downloaded body into a JSON tree and matching text, or into decoded plain text when
 * parsing yields no tree. Decode parses first, then rewrites the string values in place and
 * serializes the result, so its two outputs agree. ReadInt works separately on single values and
 * reports failure as an empty optional. No state is kept between calls.
 */
#include "game/content/downloads/remote_document.h"

#include <limits>

#include "engine/core/culture.h"
#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"

namespace Charadix {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative marks a non-hex character, since 0 is a valid digit value.
    return -1;
}

// en-US reads integers as the invariant culture does.
const Engine::Culture& UsEnglish() {
    return Engine::Culture::Invariant();
}

}  // namespace

std::string RemoteDocument::PercentDecode(std::string_view text) {
    if (text.find('%') == std::string_view::npos) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A malformed or cut-off escape stays as written: "%4" and "%zz" pass through. Decoding is
        // a single pass, so "%2541" gives "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                bytes.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    // Conversion waits for all the bytes because one character may span several escapes: "%C3%A9"
    // is two bytes but one "é".
    return Engine::Utf16ToUtf8(Engine::Utf8ToUtf16(bytes));
}

void RemoteDocument::DecodeStringValues(Engine::OrderedJson& node) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (s.find('%') != std::string::npos) node = PercentDecode(s);
    } else if (node.is_structured()) {
        for (auto& child : node) DecodeStringValues(child);
    }
}

std::string RemoteDocument::Write(const Engine::OrderedJson& document) {
    // Compact output; with the default strict handler, invalid UTF-8 would throw here instead.
    return document.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
}

std::optional<Engine::OrderedJson> RemoteDocument::Parse(std::string_view text) {
    std::string why;
    Engine::OrderedJson json = Engine::OutsideJson::Parse(text, &why);
    if (json.is_discarded()) {
        // Text that is not JSON at all is a normal case (a plain version
        // text); only a document refused for its depth is worth a line.
        if (Engine::OutsideJson::NestsDeeperThan(text))
            Engine::Debug::LogError("A downloaded document is refused: " + why);
        return std::nullopt;
    }
    return json;
}

RemoteDocument::Decoded RemoteDocument::Decode(std::string_view body) {
    Decoded out;
    out.json = Parse(body);
    if (!out.json) {
        // A document refused for its depth also ends here, as plain text.
        out.text = PercentDecode(body);
        return out;
    }
    DecodeStringValues(*out.json);
    out.text = Write(*out.json);
    return out;
}

std::optional<int> RemoteDocument::ReadInt(const Engine::OrderedJson& value) {
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // Large unsigned values must be rejected before the signed check: 18446744073709551615
        // read as int64 becomes -1, which would pass as in range.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_string()) {
        const auto parsed = UsEnglish().ParseInteger<int>(value.get_ref<const std::string&>());
        if (parsed.status == Engine::NumberParseStatus::Ok) return parsed.value;
    }
    // Fractional numbers, booleans, null and containers end here, even 3.0.
    return std::nullopt;
}

}  // namespace Charadix
