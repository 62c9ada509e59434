#pragma once
// Dictionary look-ups that fall back to a default instead of failing, and
// key paths through nested untyped dictionaries and lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "framework/foundation/text/value_conversion.h"

namespace Tavrix {

class GenericHelper {
  public:
    // The value under key, or the value type's default when absent.
    template <class Map>
    static typename Map::mapped_type GetElement(const Map& dictionary,
                                                const typename Map::key_type& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
    template <class Map>
    static void SetElement(Map& dictionary, const typename Map::key_type& key,
                           typename Map::mapped_type value) {
        dictionary.insert_or_assign(key, std::move(value));
    }
};

// Text-keyed dictionaries of objects (Engine::ValueMap with text keys).
class DictionaryExtensions {
  public:
    // defaultValue for a missing dictionary or key; otherwise the stored
    // value when it is a T, and nullopt when it is null or of another type.
    template <class T>
    static std::optional<T> GetObj(const Engine::ValueMap* dict, std::string_view key,
                                   std::optional<T> defaultValue = std::nullopt) {
        const Engine::Value* v = dict ? dict->Find(Engine::Value(key)) : nullptr;
        if (!v) return defaultValue;
        T out{};
        if (!v->IsNull() && ValueIs<T>(*v, out)) return out;
        return std::nullopt;
    }
    // defaultValue for a missing dictionary or key; otherwise the stored
    // value as T (null gives T's default); another type raises
    // InvalidCastException.
    template <class T>
    static T GetVal(const Engine::ValueMap* dict, std::string_view key, T defaultValue = T{}) {
        const Engine::Value* v = dict ? dict->Find(Engine::Value(key)) : nullptr;
        if (!v) return defaultValue;
        if (v->IsNull()) return T{};
        T out{};
        if (!ValueIs<T>(*v, out))
            throw Engine::InvalidCastException("Specified cast is not valid.");
        return out;
    }
    static void SetVal(Engine::ValueMap* dict, std::string_view key, Engine::Value value) {
        if (dict) dict->Set(Engine::Value(key), std::move(value));
    }
};

class IDictionaryChainGetters {
  public:
    // Follows keys through nested dictionaries and lists (list keys are
    // converted to integer indices). The value found is converted to T with
    // the general conversion and, when that fails, taken as it is. A path
    // that breaks gives defaultValue. Through a dictionary, a value that is
    // still no T raises InvalidCastException; through a list it gives
    // defaultValue. A null value found gives T's default.
    template <class T>
    static T GetGeneric(const Engine::ValueMap* dictionary, const std::vector<Engine::Value>* keys,
                        T defaultValue) {
        const Engine::Value* found = nullptr;
        bool viaList = false;
        if (!Walk(dictionary, keys, found, viaList)) return defaultValue;
        if (found->IsNull()) return T{};
        T out{};
        if (ChangeType<T>(*found, out) || ValueIs<T>(*found, out)) return out;
        if (viaList) return defaultValue;
        throw Engine::InvalidCastException("Specified cast is not valid.");
    }
    // The text form of what GetGeneric finds (the empty text when the path
    // breaks); nullopt when the value found is null.
    static std::optional<std::string> GetGenericString(const Engine::ValueMap* dictionary,
                                                       const std::vector<Engine::Value>* keys);

  private:
    // Finds the value at the end of the path; false when the path breaks.
    static bool Walk(const Engine::ValueMap* dictionary, const std::vector<Engine::Value>* keys,
                     const Engine::Value*& found, bool& viaList);
};

}  // namespace Tavrix
