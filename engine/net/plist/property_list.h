#pragma once
// Property lists, XML or binary ("bplist00"), read into one tree whose
// dictionaries keep their keys in file order (card order is file order).
// The XML form is read by the safe walk of xml_walker.h; the binary form by
// libplist, whose dictionaries iterate in the order the file lists them.
// Both come from outside: a damaged file is a reported failure, nesting is
// bounded, and nothing is ever fetched.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/system/datetime.h"

namespace Engine {

enum class PlistKind { Dictionary, Array, String, Integer, Real, Boolean, Date, Data };

struct PlistNode {
    PlistKind kind = PlistKind::String;
    std::string string;
    std::int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    DateTime date;  // UTC
    Bytes data;
    std::vector<PlistNode> array;
    std::vector<std::pair<std::string, PlistNode>> dictionary;  // in file order

    // The value under key in a dictionary (the first one when a key repeats), or null.
    const PlistNode* Find(std::string_view key) const;

    friend bool operator==(const PlistNode&, const PlistNode&) = default;
};

namespace PropertyList {

constexpr int kMaxDepth = 256;

// True when the bytes start with "bplist00".
bool IsBinary(std::span<const std::uint8_t> bytes);

// nullopt, with the reason in error, for a document that is not a property list.
std::optional<PlistNode> ReadXml(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<PlistNode> ReadBinary(std::span<const std::uint8_t> bytes,
                                    std::string* error = nullptr);
// Binary when IsBinary, else XML.
std::optional<PlistNode> Read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace PropertyList

}  // namespace Engine
