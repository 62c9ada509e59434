#pragma once
// The JSON forms of the values that deck files hold, whatever way the
// model keeps a value that may be absent (a plain value, std::optional or
// a shared pointer): an absent one is written as the value's default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/net/json/ordered_json_mapper.h"
#include "game/common/color_wrapper.h"

namespace Charadix::DeckJson {

using Json = Engine::OrderedJson;

template <class T>
struct Maybe {
    using type = T;
    static const T* Get(const T& v) { return &v; }
    static void Set(T& field, T value) { field = std::move(value); }
};
template <class T>
struct Maybe<std::optional<T>> {
    using type = T;
    static const T* Get(const std::optional<T>& v) { return v ? &*v : nullptr; }
    static void Set(std::optional<T>& field, T value) { field = std::move(value); }
};
template <class T>
struct Maybe<std::shared_ptr<T>> {
    using type = T;
    static const T* Get(const std::shared_ptr<T>& v) { return v.get(); }
    static void Set(std::shared_ptr<T>& field, T value) {
        field = std::make_shared<T>(std::move(value));
    }
};

template <class F>
using ValueOf = typename Maybe<F>::type;

[[noreturn]] inline void Refuse(const char* what, const Json& j) {
    throw Json::type_error::create(302, what, &j);
}

// Whole numbers within int's range only: a fraction or a huge number from
// a damaged file is refused rather than cut.
inline int ReadInt(const Json& j) {
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX &&
            (!j.is_number_unsigned() || j.get<std::uint64_t>() <= INT32_MAX))
            return static_cast<int>(v);
    }
    Refuse("a whole number in range was expected", j);
}

// Finite numbers that fit a float, so that what is written reads back.
inline float ReadFloat(const Json& j) {
    if (!j.is_number()) Refuse("a number was expected", j);
    const double v = j.get<double>();
    if (!(v >= -3.4e38 && v <= 3.4e38)) Refuse("a finite number was expected", j);
    return static_cast<float>(v);
}

// {"color": {"r", "g", "b", "a"}, "inited"}.
inline Json WriteColor(const ColorWrapper& c) {
    Json color = Json::object();
    color["r"] = c.color.r;
    color["g"] = c.color.g;
    color["b"] = c.color.b;
    color["a"] = c.color.a;
    Json out = Json::object();
    out["color"] = std::move(color);
    out["inited"] = c.inited;
    return out;
}

// Missing members keep the defaults; a member of the wrong kind throws
// nlohmann's type_error.
inline ColorWrapper ReadColor(const Json& j) {
    ColorWrapper c;
    if (!j.is_object()) Refuse("a colour must be an object", j);
    if (auto it = j.find("color"); it != j.end()) {
        if (!it->is_object()) Refuse("a colour must be an object", *it);
        if (auto v = it->find("r"); v != it->end()) c.color.r = ReadFloat(*v);
        if (auto v = it->find("g"); v != it->end()) c.color.g = ReadFloat(*v);
        if (auto v = it->find("b"); v != it->end()) c.color.b = ReadFloat(*v);
        if (auto v = it->find("a"); v != it->end()) c.color.a = ReadFloat(*v);
    }
    if (auto it = j.find("inited"); it != j.end()) c.inited = it->get<bool>();
    return c;
}

template <class F>
Json Color(const F& field) {
    const ColorWrapper* c = Maybe<F>::Get(field);
    return WriteColor(c ? *c : ColorWrapper{});
}

template <class F>
void ReadColorInto(const Json& j, F& field) {
    Maybe<F>::Set(field, ReadColor(j));
}

// Texts: an unset one is "".
template <class F>
Json Text(const F& field) {
    const std::string* s = Maybe<F>::Get(field);
    return s ? Json(*s) : Json("");
}

template <class F>
void ReadTextInto(const Json& j, F& field) {
    Maybe<F>::Set(field, j.get<std::string>());
}

// Reads key of object into field with read(json, field) when present.
template <class F, class Reader>
void IfPresent(const Json& object, const char* key, F& field, Reader read) {
    auto it = object.find(key);
    if (it != object.end()) read(*it, field);
}

}  // namespace Charadix::DeckJson
