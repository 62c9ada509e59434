#pragma once
// The value cache through which one state hands data to the next: values
// under keys that compare by their own equality, read back typed. Value kinds
// (numbers, flags, UTF-16 characters, enumerations) unbox exactly; reference
// kinds (text, lists, maps, ValueObject classes) read as optionals or shared
// pointers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/value.h"

namespace Tavrix {

namespace StateMachineDetail {
[[noreturn]] void ThrowNullValue();
[[noreturn]] void ThrowInvalidCast();

template <std::size_t N, bool Signed>
struct FixedInt;
template <>
struct FixedInt<1, true> {
    using type = std::int8_t;
};
template <>
struct FixedInt<1, false> {
    using type = std::uint8_t;
};
template <>
struct FixedInt<2, true> {
    using type = std::int16_t;
};
template <>
struct FixedInt<2, false> {
    using type = std::uint16_t;
};
template <>
struct FixedInt<4, true> {
    using type = std::int32_t;
};
template <>
struct FixedInt<4, false> {
    using type = std::uint32_t;
};
template <>
struct FixedInt<8, true> {
    using type = std::int64_t;
};
template <>
struct FixedInt<8, false> {
    using type = std::uint64_t;
};

// A value kind that is unboxed as it is: numbers, flags, UTF-16 characters,
// and enumerations (which unbox from their underlying integer, as they did
// in the original runtime).
template <class T>
concept CacheStruct = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// The box that holds a T exactly.
template <CacheStruct T>
std::optional<T> Unbox(const Engine::Value& v) {
    if constexpr (std::is_enum_v<T>) {
        if (auto u = Unbox<std::underlying_type_t<T>>(v)) return static_cast<T>(*u);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                         std::is_same_v<T, double> || std::is_same_v<T, char16_t>) {
        if (const T* p = v.TryGet<T>()) return *p;
        return std::nullopt;
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, char>,
                      "plain char is no cache kind: store char16_t or a fixed-width integer");
        using F = typename FixedInt<sizeof(T), std::is_signed_v<T>>::type;
        if (const F* p = v.TryGet<F>()) return static_cast<T>(*p);
        return std::nullopt;
    }
}

// What a reference kind reads as: text as an optional string, lists and maps
// and objects as shared pointers; none when absent or of another kind.
template <class T>
struct CacheRef {
    static_assert(std::is_base_of_v<Engine::ValueObject, std::remove_cv_t<T>>,
                  "a cache object is text, a list, a map or a ValueObject class");
    using Result = std::shared_ptr<T>;
    static bool Matches(const Engine::Value& v) {
        return v.IsObject() && dynamic_cast<const T*>(v.ObjectPtr().get()) != nullptr;
    }
    static Result Get(const Engine::Value& v) {
        if (!v.IsObject()) return nullptr;
        auto typed = std::dynamic_pointer_cast<const T>(v.ObjectPtr());
        return std::const_pointer_cast<T>(typed);
    }
};
template <>
struct CacheRef<std::string> {
    using Result = std::optional<std::string>;
    static bool Matches(const Engine::Value& v) { return v.IsString(); }
    static Result Get(const Engine::Value& v) {
        if (!v.IsString()) return std::nullopt;
        return v.AsString();
    }
};
template <>
struct CacheRef<Engine::ValueList> {
    using Result = std::shared_ptr<Engine::ValueList>;
    static bool Matches(const Engine::Value& v) { return v.IsList(); }
    static Result Get(const Engine::Value& v) { return v.IsList() ? v.ListPtr() : nullptr; }
};
template <>
struct CacheRef<Engine::ValueMap> {
    using Result = std::shared_ptr<Engine::ValueMap>;
    static bool Matches(const Engine::Value& v) { return v.IsMap(); }
    static Result Get(const Engine::Value& v) { return v.IsMap() ? v.MapPtr() : nullptr; }
};

template <class T>
struct StructResult {
    using type = typename CacheRef<T>::Result;
};
template <CacheStruct T>
struct StructResult<T> {
    using type = T;
};
}  // namespace StateMachineDetail

class StateValueCache {
  public:
    void StoreValue(const Engine::Value& key, Engine::Value value) {
        cache_.Set(key, std::move(value));
    }
    void CleanValue(const Engine::Value& key) { cache_.Remove(key); }
    void Clear() { cache_.Clear(); }

    // The value when present and of the reference kind T (std::string,
    // Engine::ValueList, Engine::ValueMap or a ValueObject class); none
    // otherwise, and a value of another kind stays.
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result GetObject(const Engine::Value& key) const {
        const Engine::Value* v = cache_.Find(key);
        return v ? StateMachineDetail::CacheRef<T>::Get(*v)
                 : typename StateMachineDetail::CacheRef<T>::Result{};
    }
    // As GetObject; the key goes whenever it was present.
    template <class T>
    typename StateMachineDetail::CacheRef<T>::Result PopObject(const Engine::Value& key) {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        Engine::Value taken = *v;
        cache_.Remove(key);
        return StateMachineDetail::CacheRef<T>::Get(taken);
    }
    // T's default when the key is absent. Otherwise the value as T: a value
    // kind must be held exactly (NullReferenceException for null,
    // InvalidCastException for another kind); a reference kind gives none for
    // null and InvalidCastException for another kind.
    template <class T>
    typename StateMachineDetail::StructResult<T>::type GetStruct(const Engine::Value& key) const {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        return Convert<T>(*v);
    }
    // As GetStruct; the key goes before the conversion, also when it fails.
    template <class T>
    typename StateMachineDetail::StructResult<T>::type PopStruct(const Engine::Value& key) {
        const Engine::Value* v = cache_.Find(key);
        if (!v) return {};
        Engine::Value taken = *v;
        cache_.Remove(key);
        return Convert<T>(taken);
    }

  private:
    template <class T>
    static typename StateMachineDetail::StructResult<T>::type Convert(const Engine::Value& v) {
        if constexpr (StateMachineDetail::CacheStruct<T>) {
            if (v.IsNull()) StateMachineDetail::ThrowNullValue();
            if (auto t = StateMachineDetail::Unbox<T>(v)) return *t;
            StateMachineDetail::ThrowInvalidCast();
        } else {
            if (v.IsNull()) return {};
            if (!StateMachineDetail::CacheRef<T>::Matches(v))
                StateMachineDetail::ThrowInvalidCast();
            return StateMachineDetail::CacheRef<T>::Get(v);
        }
    }

    Engine::ValueMap cache_;
};

}  // namespace Tavrix
