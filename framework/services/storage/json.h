#pragma once
// The framework's own JSON writer and reader over Engine::Value graphs:
// maps (Engine::ValueMap), lists (Engine::ValueList), strings, booleans,
// numbers and null. Numbers never depend on the device's culture.
//
// The writer escapes every UTF-16 unit outside 32..126, so its output is
// pure ASCII. The reader is forgiving (optional and repeated commas, any
// value as a key) and never throws: malformed text gives null, or the
// enclosing containers as far as they were read before the fault.

#include <climits>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/net/json/json_limits.h"

namespace Tavrix {

// An object the writer asks for a stand-in value, written in its place.
// Implementers also derive from Engine::ValueObject so a Value can hold them.
class ISerializable {
  public:
    virtual ~ISerializable() = default;
    virtual Engine::Value Serialize() const = 0;
};

class JSON {
  public:
    static constexpr std::string_view WHITE_SPACES = " \t\n\r";
    static constexpr std::string_view WHITE_SPACES_AND_COMA = " \t\n\r,";
    static constexpr std::string_view VALID_NUMBER_CHARACTERS = "+-.0123456789eE";
    static constexpr std::string_view FLOATING_POINT_NUMBER_TYPICAL_CHARACTERS = ".eE";
    static constexpr std::string_view SIGNED_NUMBER_TYPICAL_CHARACTERS = "-";
    static constexpr int DEFAULT_STRING_BUILDER_INITIAL_CAPACITY = 4096;
    // Deeper input is refused as a whole: the reader recurses, and text from
    // outside must not be able to exhaust the stack. The same cap as every
    // other reader of outside JSON.
    static constexpr int MAX_DECODE_DEPTH = Engine::OutsideJson::kMaxDepth;

    // Compact unless humanReadable; containers at humanReadableFormatMaxDepth
    // or deeper are written compactly. Not-a-number and the infinities are
    // written null, since JSON has no text for them. Throws what an
    // ISerializable throws, and InvalidOperationException when sorting keys
    // that cannot be compared.
    static std::string Encode(const Engine::Value& data, bool humanReadable = false,
                              bool sortDictionaryEntries = false,
                              int humanReadableFormatMaxDepth = INT_MAX,
                              std::string_view identionSequence = "\t");

    // The first value of the text; text after it is ignored. Whole numbers
    // come back as UInt64 (Int64 when written with "-"), numbers with ".",
    // "e" or "E" as Double; out-of-range numbers as the largest finite
    // double with the text's sign.
    static Engine::Value Decode(std::string_view data);
    // A null text decodes to null.
    static Engine::Value Decode(const char* data);
};

class JSONUtils {
  public:
    static std::string ToJSON(const Engine::Value& data, bool humanReadable = false,
                              bool sortDictionaryEntries = false,
                              int humanReadableFormatMaxDepth = INT_MAX) {
        return JSON::Encode(data, humanReadable, sortDictionaryEntries, humanReadableFormatMaxDepth,
                            "\t");
    }
};

}  // namespace Tavrix
