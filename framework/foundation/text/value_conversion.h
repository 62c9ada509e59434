#pragma once
// Typed access to untyped values as the framework's generic helpers need it:
// an exact type test (ValueIs), the runtime's general value conversion
// between numbers, texts and booleans (ChangeType), and the culture-aware
// text form of a value (ValueToText).

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/culture.h"
#include "engine/core/value.h"

namespace Tavrix {

namespace ValueDetail {
template <class T>
struct IsObjectPtr : std::false_type {};
template <class X>
struct IsObjectPtr<std::shared_ptr<const X>>
    : std::bool_constant<std::is_base_of_v<Engine::ValueObject, X>> {};
template <class X>
struct IsObjectPtr<std::shared_ptr<X>>
    : std::bool_constant<std::is_base_of_v<Engine::ValueObject, X>> {};
}  // namespace ValueDetail

// True (and out set) when the value holds exactly a T: one of Value's own
// kinds, a shared list or map, an object of class X (T = shared_ptr<const X>),
// or any value at all for T = Value.
template <class T>
bool ValueIs(const Engine::Value& v, T& out) {
    if constexpr (std::is_same_v<T, Engine::Value>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Engine::ValueList>>) {
        if (!v.IsList()) return false;
        out = v.ListPtr();
        return true;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Engine::ValueMap>>) {
        if (!v.IsMap()) return false;
        out = v.MapPtr();
        return true;
    } else if constexpr (ValueDetail::IsObjectPtr<T>::value) {
        if (!v.IsObject()) return false;
        auto p = std::dynamic_pointer_cast<typename T::element_type>(
            std::const_pointer_cast<Engine::ValueObject>(v.ObjectPtr()));
        if (!p) return false;
        out = p;
        return true;
    } else {
        const T* p = v.TryGet<T>();
        if (!p) return false;
        out = *p;
        return true;
    }
}

// The runtime's text form of a value; numbers in the current culture.
std::string ValueToText(const Engine::Value& v);

// The direct conversion to an integer type T: text read as a plain integer
// in the given culture, booleans as 1 or 0, characters and integers that fit,
// floating numbers rounded half to even when the result fits; false otherwise.
// Defined for the 8- to 64-bit integer types.
template <class T>
bool TryDirectToInteger(const Engine::Value& v, T& out, const Engine::Culture& culture);

// The runtime's general conversion to T (numbers of any width, texts read
// in the current culture, booleans); false when it fails. Other target
// types only accept a value that already is a T.
template <class T>
bool ChangeType(const Engine::Value& v, T& out);

template <>
bool ChangeType<bool>(const Engine::Value& v, bool& out);
template <>
bool ChangeType<std::string>(const Engine::Value& v, std::string& out);
#define TAVRIX_DECLARE_CHANGE_TYPE(T) \
    template <>                       \
    bool ChangeType<T>(const Engine::Value& v, T& out);
TAVRIX_DECLARE_CHANGE_TYPE(std::int8_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::uint8_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::int16_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::uint16_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::int32_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::uint32_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::int64_t)
TAVRIX_DECLARE_CHANGE_TYPE(std::uint64_t)
TAVRIX_DECLARE_CHANGE_TYPE(float)
TAVRIX_DECLARE_CHANGE_TYPE(double)
#undef TAVRIX_DECLARE_CHANGE_TYPE

template <class T>
bool ChangeType(const Engine::Value& v, T& out) {
    return ValueIs<T>(v, out);
}

}  // namespace Tavrix
