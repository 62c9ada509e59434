#pragma once
// Tolerant conversions and lookups over untyped values: bad or missing data
// gives the caller's default (or, for numbers out of range, the target's
// limit by sign) and never fails. Number text is read and written in the
// current culture unless the caller names another one. Also null-tolerant callback calls, random
// texts, MD5 hex texts and the 128-bit hash built from one, and in-place XOR of bytes.

#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/hash128.h"
#include "engine/core/value.h"
#include "framework/foundation/text/enum_names.h"

namespace Tavrix {

// Whether CloneSerializableObject may copy a type; types that must not be
// cloned specialise this to false.
template <class T>
inline constexpr bool IsSerializable = std::is_copy_constructible_v<T>;

class DataUtils {
  public:
    static constexpr std::string_view TRUE_STRING = "true";
    static constexpr std::string_view FALSE_STRING = "false";
    static constexpr std::string_view VALID_NUMBER_CHARACTERS = "+-.0123456789eE";

    // ---- conversions
    static bool SafeToBoolean(const Engine::Value& value, bool defaultValue = false);
    static std::string SafeToString(const Engine::Value& value, std::string defaultValue = {});
    // Number text is read in the given culture; stored data passes
    // Engine::Culture::Invariant() so a change of the device's language never
    // changes a stored number.
    static std::uint8_t SafeToByte(const Engine::Value& value, std::uint8_t defaultValue = 0,
                                   const Engine::Culture& culture = Engine::Culture::Current());
    static std::int32_t SafeToInt(const Engine::Value& value, std::int32_t defaultValue = 0,
                                  const Engine::Culture& culture = Engine::Culture::Current());
    static std::uint32_t SafeToUnsignedInt(
        const Engine::Value& value, std::uint32_t defaultValue = 0,
        const Engine::Culture& culture = Engine::Culture::Current());
    static std::int64_t SafeToLong(const Engine::Value& value, std::int64_t defaultValue = 0,
                                   const Engine::Culture& culture = Engine::Culture::Current());
    static std::uint64_t SafeToUnsignedLong(
        const Engine::Value& value, std::uint64_t defaultValue = 0,
        const Engine::Culture& culture = Engine::Culture::Current());
    static float SafeToFloat(const Engine::Value& value, float defaultValue = 0.0f,
                             const Engine::Culture& culture = Engine::Culture::Current());
    static double SafeToDouble(const Engine::Value& value, double defaultValue = 0.0,
                               const Engine::Culture& culture = Engine::Culture::Current());

    template <NamedEnum E>
    static E SafeToEnum(const Engine::Value& value, E defaultValue = E{}, bool ignoreCase = true) {
        if (value.IsNull()) return defaultValue;
        E result{};
        std::string text = value.IsString() ? value.AsString() : SafeToString(value);
        return TryParseEnum<E>(text, ignoreCase, result) ? result : defaultValue;
    }

    // The overflow rule: the limit on the value's side, or the default.
    template <class T>
    static T HandleOverflowException(const Engine::Value& value, T defaultValue, T minValue,
                                     T maxValue) {
        switch (OverflowSide(value)) {
            case Side::Min:
                return minValue;
            case Side::Max:
                return maxValue;
            case Side::Default:
                break;
        }
        return defaultValue;
    }

    // ---- lookups: a missing container, key or index gives the default.
    // A null key raises ArgumentNullException naming "key".
#define TAVRIX_DATAUTILS_SAFEGET(Name, Type)                                                \
    static Type SafeGet##Name(const Engine::ValueMap* dictionary, const Engine::Value& key, \
                              Type defaultValue = Type{}) {                                 \
        const Engine::Value* v = Lookup(dictionary, key);                                   \
        return v ? SafeTo##Name(*v, std::move(defaultValue)) : defaultValue;                \
    }                                                                                       \
    static Type SafeGet##Name(const Engine::ValueList* list, int index,                     \
                              Type defaultValue = Type{}) {                                 \
        const Engine::Value* v = Lookup(list, index);                                       \
        return v ? SafeTo##Name(*v, std::move(defaultValue)) : defaultValue;                \
    }
    TAVRIX_DATAUTILS_SAFEGET(Boolean, bool)
    TAVRIX_DATAUTILS_SAFEGET(String, std::string)
    TAVRIX_DATAUTILS_SAFEGET(Int, std::int32_t)
    TAVRIX_DATAUTILS_SAFEGET(UnsignedInt, std::uint32_t)
    TAVRIX_DATAUTILS_SAFEGET(Long, std::int64_t)
    TAVRIX_DATAUTILS_SAFEGET(UnsignedLong, std::uint64_t)
    TAVRIX_DATAUTILS_SAFEGET(Float, float)
    TAVRIX_DATAUTILS_SAFEGET(Double, double)
#undef TAVRIX_DATAUTILS_SAFEGET

    template <NamedEnum E>
    static E SafeGetEnum(const Engine::ValueMap* dictionary, const Engine::Value& key,
                         E defaultValue = E{}, bool ignoreCase = true) {
        const Engine::Value* v = Lookup(dictionary, key);
        return v ? SafeToEnum<E>(*v, defaultValue, ignoreCase) : defaultValue;
    }
    template <NamedEnum E>
    static E SafeGetEnum(const Engine::ValueList* list, int index, E defaultValue = E{},
                         bool ignoreCase = true) {
        const Engine::Value* v = Lookup(list, index);
        return v ? SafeToEnum<E>(*v, defaultValue, ignoreCase) : defaultValue;
    }

    // The entry itself when present and of the reference kind T (text, list,
    // map or an object class); nullptr otherwise. Points into the container.
    template <class T>
    static const T* TryGetDictionaryElement(const Engine::ValueMap* dictionary,
                                            const Engine::Value& key) {
        const Engine::Value* v = Lookup(dictionary, key);
        return v ? As<T>(*v) : nullptr;
    }
    template <class T>
    static const T* TryGetListElement(const Engine::ValueList* list, int index) {
        const Engine::Value* v = Lookup(list, index);
        return v ? As<T>(*v) : nullptr;
    }

    // ---- utilities

    // Calls the callback when it is set; otherwise returns the result type's zero.
    template <class F, class... Args>
    static auto SafeCall(const F& callback, Args&&... args)
        -> decltype(callback(std::forward<Args>(args)...)) {
        using R = decltype(callback(std::forward<Args>(args)...));
        if (!callback) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return callback(std::forward<Args>(args)...);
    }

    static bool IsNumber(const Engine::Value& value) noexcept {
        return value.IsNumber();
    }

    static std::string GenerateRandomAlphaNumericString(int length, bool numeric = true,
                                                        bool lowerCase = true,
                                                        bool upperCase = true);
    // length <= 0 raises ArgumentOutOfRangeException naming "length".
    static std::string GenerateRandomString(std::string_view charsSet, int length);

    static std::string CalculateHashMD5(std::string_view text);
    static std::string CalculateHashMD5(std::span<const std::uint8_t> bytes,
                                        bool uppercase = false);
    static std::string BytesToHexString(std::span<const std::uint8_t> bytes,
                                        bool uppercase = false);

    // data[i] ^= key[i mod key length]; an empty key with data raises
    // IndexOutOfRangeException.
    static void XorData(std::span<std::uint8_t> data, std::span<const std::uint8_t> key);
    // The key as a sequence that restarts when it runs out; an empty one
    // raises ArgumentException "Key is empty.".
    template <std::ranges::input_range R>
    requires(!std::is_convertible_v<const R&, std::span<const std::uint8_t>>) static void XorData(
        std::span<std::uint8_t> data, const R& key) {
        if (data.empty()) return;
        auto it = std::ranges::begin(key);
        for (std::uint8_t& b : data) {
            if (it == std::ranges::end(key)) {
                it = std::ranges::begin(key);
                if (it == std::ranges::end(key)) throw Engine::ArgumentException("Key is empty.");
            }
            b = static_cast<std::uint8_t>(b ^ static_cast<std::uint8_t>(*it));
            ++it;
        }
    }

    static Engine::Hash128 CalculateHash128(std::string_view text);
    static Engine::Hash128 CalculateHash128(std::span<const std::uint8_t> bytes);
    // Needs at least 32 bytes of text; shorter raises ArgumentException.
    static Engine::Hash128 CalculateHash128FromMD5(std::string_view md5str);

    // A copy made through the type's own copy; nullptr for nullptr.
    template <class T>
    static std::shared_ptr<std::remove_const_t<T>> CloneSerializableObject(
        const std::shared_ptr<T>& toClone) {
        using U = std::remove_const_t<T>;
        if constexpr (!IsSerializable<U>) {
            throw Engine::ArgumentException("The type must be serializable.", "source");
        } else {
            if (!toClone) return nullptr;
            return std::make_shared<U>(*toClone);
        }
    }

  private:
    enum class Side { Min, Max, Default };
    static Side OverflowSide(const Engine::Value& value);
    static const Engine::Value* Lookup(const Engine::ValueMap* dictionary,
                                       const Engine::Value& key);
    static const Engine::Value* Lookup(const Engine::ValueList* list, int index);

    template <class T>
    static const T* As(const Engine::Value& v) {
        if constexpr (std::is_same_v<T, std::string>)
            return v.IsString() ? &v.AsString() : nullptr;
        else if constexpr (std::is_same_v<T, Engine::ValueList>)
            return v.IsList() ? v.ListPtr().get() : nullptr;
        else if constexpr (std::is_same_v<T, Engine::ValueMap>)
            return v.IsMap() ? v.MapPtr().get() : nullptr;
        else {
            static_assert(std::is_base_of_v<Engine::ValueObject, T>,
                          "T must be a reference kind of Value");
            return v.IsObject() ? dynamic_cast<const T*>(v.ObjectPtr().get()) : nullptr;
        }
    }
};

}  // namespace Tavrix
