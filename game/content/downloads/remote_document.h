#pragma once
// Reading downloaded configuration text. Documents arrive with some of
// their texts percent-encoded; the escapes are decoded in string values
// after the JSON is parsed, so an encoded quote or brace stays inside its
// string and cannot change the document's structure. Numbers and dates are
// read with the en-US rules, whatever the process's culture.

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/json/ordered_json_mapper.h"

namespace Charadix {

class RemoteDocument {
  public:
    RemoteDocument() = delete;

    // Every "%" followed by two hex digits becomes that byte; the bytes
    // are then read as UTF-8 (a bad sequence becomes U+FFFD).
    static std::string PercentDecode(std::string_view text);
    // Decodes every string value of the document in place (names stay).
    static void DecodeStringValues(Engine::OrderedJson& document);
    // The document as text in its own order (bad UTF-8 replaced).
    static std::string Write(const Engine::OrderedJson& document);

    struct Decoded {
        // The parsed document with its string values decoded; none when the
        // text is not JSON.
        std::optional<Engine::OrderedJson> json;
        // The document as text: the decoded JSON written back in its own
        // order, or for a text that is not JSON the whole text decoded.
        std::string text;
    };
    static Decoded Decode(std::string_view body);
    // A JSON text read as it is (a cached copy was decoded before it was
    // cached); none when it is not JSON.
    static std::optional<Engine::OrderedJson> Parse(std::string_view text);

    // A 32-bit integer by the en-US rules: a JSON integer in range, or a
    // string holding one; none otherwise.
    static std::optional<int> ReadInt(const Engine::OrderedJson& value);
};

}  // namespace Charadix
