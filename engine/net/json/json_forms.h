#pragma once
// JSON forms for records read and written through the ordered-JSON field
// mapper, beyond what nlohmann-json knows:
// - the engine's vectors: objects with the keys "x", "y" (and "z"); a
//   missing key keeps the component as it was;
// - std::optional: null for none.
// A value of the wrong kind throws nlohmann's type error, which the mapper
// reports.

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/math/vector.h"

namespace Engine {

inline void to_json(nlohmann::ordered_json& json, const Vector2& v) {
    json = nlohmann::ordered_json{{"x", v.x}, {"y", v.y}};
}
inline void to_json(nlohmann::ordered_json& json, const Vector3& v) {
    json = nlohmann::ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

namespace detail {
inline void ReadComponent(const nlohmann::ordered_json& json, const char* key, float& out) {
    if (const auto it = json.find(key); it != json.end()) out = it->get<float>();
}
}  // namespace detail

inline void from_json(const nlohmann::ordered_json& json, Vector2& v) {
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a vector must be an object", &json);
    detail::ReadComponent(json, "x", v.x);
    detail::ReadComponent(json, "y", v.y);
}
inline void from_json(const nlohmann::ordered_json& json, Vector3& v) {
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a vector must be an object", &json);
    detail::ReadComponent(json, "x", v.x);
    detail::ReadComponent(json, "y", v.y);
    detail::ReadComponent(json, "z", v.z);
}

}  // namespace Engine

namespace nlohmann {

template <class T>
struct adl_serializer<std::optional<T>> {
    template <class Json>
    static void to_json(Json& json, const std::optional<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class Json>
    static void from_json(const Json& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else
            value = json.template get<T>();
    }
};

}  // namespace nlohmann
