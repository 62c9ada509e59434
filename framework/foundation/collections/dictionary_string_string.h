#pragma once
// A serialisable list of string key-value pairs with lookup by key. Keys
// compare exactly (case-sensitive); repeated keys are allowed, and the first
// matching pair answers and receives writes.

#include <optional>
#include <string>
#include <vector>

namespace Tavrix {

class DictionaryStringString {
  public:
    struct DictionaryStringStringPair {
        std::string Key;
        std::string Value;
    };

    // In authored order.
    std::vector<DictionaryStringStringPair> contents;

    DictionaryStringString() = default;

    bool HasSpecialKey(const std::string& key) const;
    // The first matching pair's value; none when no pair matches.
    std::optional<std::string> GetSpecialKeyValue(const std::string& key) const;
    // Sets the first matching pair's value, or appends a new pair.
    void SetSpecialKeyValue(const std::string& key, const std::string& value);

  private:
    const DictionaryStringStringPair* Find(const std::string& key) const;
};

}  // namespace Tavrix
