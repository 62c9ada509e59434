#pragma once
// Sound ids are texts made from an enumeration value: the enumeration's
// full type name, "/" and the value's name ("Charadix.SoundID/CardCorrect").
// An enumeration that names sounds joins the type registry with
// ENGINE_REGISTER_ENUM, in its library's registration entry point, so that
// its members can be named and parsed.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/core/type_registry.h"

namespace Tavrix::SFX {

// The framework's own ids: NONE is silence.
enum class SoundID : std::int32_t { NONE = 0 };

class SFXUtils {
  public:
    SFXUtils() = delete;

    template <class T>
    static std::string EnumToString(T value) {
        RequireEnum<T>();
        if constexpr (std::is_enum_v<T>)
            return Engine::TypeName<T>() + "/" + Engine::Enum::ToString(value);
        else
            return {};
    }

    // The type part (before the first "/") names T.
    template <class T>
    static bool IsEnum(std::string_view value) {
        return value.substr(0, value.find('/')) == Engine::TypeName<T>();
    }

    // The member named between the first and the second "/", case-sensitive.
    template <class T>
    static T StringToEnum(std::string_view value) {
        RequireEnum<T>();
        if constexpr (std::is_enum_v<T>) {
            const std::size_t slash = value.find('/');
            // Without a "/" the whole text is no member name: the parser
            // then sees an empty name.
            std::string_view name =
                slash == std::string_view::npos ? std::string_view{} : value.substr(slash + 1);
            name = name.substr(0, name.find('/'));
            return Engine::Enum::Parse<T>(name);
        } else {
            return T{};
        }
    }

    // Kept for the sound list's editor; nothing reads them while the game runs.
    static inline bool dirty = true;
    static inline std::vector<std::type_index> enums;
    static inline std::vector<std::vector<std::string>> enumValues;

  private:
    template <class T>
    static void RequireEnum() {
        if constexpr (!std::is_enum_v<T>)
            throw Engine::ArgumentException("Argument must be an enumerated type");
    }
};

// The id of silence, "Tavrix.SFX.SoundID/NONE".
std::string NoSoundId();
// The id is the framework's silence.
bool IsNoSound(std::string_view id);

}  // namespace Tavrix::SFX
