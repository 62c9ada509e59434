/*
 * Supplies the out-of-range throw shared by the list helpers, and the walk that follows a row of
 * keys through nested maps and lists. Walk takes one step per key and leaves the last lookup to
 * the end, so keys "a", 2, "b" read a map, then a list, then a map.
 */
#include "framework/foundation/collections/collection_extensions.h"

#include "framework/foundation/collections/dictionary_extensions.h"

namespace Tavrix {

void CollectionDetail::ThrowIndexOutOfRange() {
    throw Engine::ArgumentOutOfRangeException(
        "index",
        "Index was out of range. Must be non-negative and less than the size of the collection.");
}

namespace {

// The list element under a key converted to a 32-bit index; nullptr on any failure.
const Engine::Value* ListElement(const Engine::ValueList& list, const Engine::Value& key) {
    std::int32_t index = 0;
    // The sign is tested before the cast to an unsigned size; with three elements, 0 to 2 pass
    // while -1 and 3 give nullptr.
    if (!ChangeType<std::int32_t>(key, index) || index < 0 ||
        static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

// When the path breaks before the last key, found and viaList stay as the caller left them.
bool IDictionaryChainGetters::Walk(const Engine::ValueMap* dictionary,
                                   const std::vector<Engine::Value>* keys,
                                   const Engine::Value*& found, bool& viaList) {
    if (!dictionary || dictionary->Empty() || !keys || keys->empty()) return false;
    const Engine::ValueMap* map = dictionary;
    const Engine::ValueList* list = nullptr;
    Engine::Value current;  // keeps a nested container alive while walking
    for (std::size_t k = 0; k + 1 < keys->size(); ++k) {
        const Engine::Value& key = (*keys)[k];
        const Engine::Value* next = nullptr;
        if (map) {
            next = key.IsNull() ? nullptr : map->Find(key);
        } else if (list) {
            next = ListElement(*list, key);
            if (!next) return false;
        }
        // next may point into the container that current holds, so the value is copied before
        // current is overwritten.
        Engine::Value step = next ? *next : Engine::Value();
        current = std::move(step);
        map = current.IsMap() ? &current.AsMap() : nullptr;
        list = current.IsList() ? &current.AsList() : nullptr;
        if (!map && !list) return false;
    }
    const Engine::Value& last = keys->back();
    if (map) {
        found = last.IsNull() ? nullptr : map->Find(last);
        viaList = false;
        return found != nullptr;
    }
    if (list) {
        found = ListElement(*list, last);
        viaList = true;
        return found != nullptr;
    }
    return false;
}

std::optional<std::string> IDictionaryChainGetters::GetGenericString(
    const Engine::ValueMap* dictionary, const std::vector<Engine::Value>* keys) {
    Engine::Value v = GetGeneric<Engine::Value>(dictionary, keys, Engine::Value(""));
    // A null result becomes nullopt here and never reaches the text conversion.
    if (v.IsNull()) return std::nullopt;
    return ValueToText(v);
}

}  // namespace Tavrix
