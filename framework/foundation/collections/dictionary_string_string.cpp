/*
 * Looks keys up by scanning contents from the front, so a lookup takes longer as the list grows
 * and both readers treat repeated keys alike.
 */
#include "framework/foundation/collections/dictionary_string_string.h"

namespace Tavrix {

const DictionaryStringString::DictionaryStringStringPair* DictionaryStringString::Find(
    const std::string& key) const {
    for (const auto& pair : contents)
        if (pair.Key == key) return &pair;
    return nullptr;
}

bool DictionaryStringString::HasSpecialKey(const std::string& key) const {
    return Find(key) != nullptr;
}

std::optional<std::string> DictionaryStringString::GetSpecialKeyValue(
    const std::string& key) const {
    if (const auto* pair = Find(key)) return pair->Value;
    return std::nullopt;
}

void DictionaryStringString::SetSpecialKeyValue(const std::string& key, const std::string& value) {
    for (auto& pair : contents) {
        if (pair.Key == key) {
            // Returning after the first match leaves later duplicates as they were: with a=1, a=2,
            // setting a to 5 gives a=5, a=2.
            pair.Value = value;
            return;
        }
    }
    contents.push_back({key, value});
}

}  // namespace Tavrix
