#pragma once
// The framework's by-name access to types, over the engine's closed type
// registry: types by full name, subtypes, operations and constructors by
// name, a stored reference to a type, a value kept as text, the platform
// query, and the empty common base of timed actions and state machines.
//
// "The code modules loaded at first use" are the registrations that had
// run when ReflectionUtils was first used; later ones (a type registered
// at run time) are found only by FindTypeNotCached.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/system_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "framework/foundation/collections/dictionary.h"

namespace Tavrix {

// The empty common base of timed actions, StateMachine, State and Transition.
class StatObject : public Engine::SystemObject {};

// The registered types assignable to a base, in registration order; walked
// lazily, each walk from the start.
class SubTypeSequence {
  public:
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = const Engine::Type*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        iterator() = default;
        iterator(const Engine::Type* base, std::size_t position, std::size_t limit)
            : base_(base), position_(position), limit_(limit) {
            Settle();
        }
        reference operator*() const { return current_; }
        iterator& operator++() {
            ++position_;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.position_ == b.position_;
        }

      private:
        void Settle();
        const Engine::Type* base_ = nullptr;
        std::size_t position_ = 0;
        std::size_t limit_ = 0;
        const Engine::Type* current_ = nullptr;
    };

    SubTypeSequence(const Engine::Type* base, std::size_t limit) : base_(base), limit_(limit) {}
    iterator begin() const { return iterator(base_, 0, limit_); }
    iterator end() const { return iterator(base_, limit_, limit_); }

  private:
    const Engine::Type* base_;
    std::size_t limit_;
};

namespace detail {
// The value as a T when it holds one of T's own kind (`declared` is the
// member's declared type); none for null or anything else.
template <class T>
std::optional<T> ValueAsMemberType(const Engine::Value& v, const Engine::Type& declared) {
    if (v.IsNull()) return std::nullopt;
    if constexpr (std::is_same_v<T, Engine::Value>) {
        return v;
    } else if constexpr (Engine::detail::IsSharedObject<T>::value) {
        if (!v.IsObject()) return std::nullopt;
        auto p = std::dynamic_pointer_cast<typename T::element_type>(
            std::const_pointer_cast<Engine::ValueObject>(v.ObjectPtr()));
        if (!p) return std::nullopt;
        return p;
    } else {
        if (&declared != &Engine::TypeOf<T>()) return std::nullopt;
        return Engine::detail::FromValue<T>(v);
    }
}
}  // namespace detail

class ReflectionUtils {
  public:
    // The first registered type of exactly that full name, among those
    // registered at first use; null when none.
    static const Engine::Type* FindType(std::string_view typeName);
    // The same over every registration made so far.
    static const Engine::Type* FindTypeNotCached(std::string_view typeName);
    static SubTypeSequence SubTypes(const Engine::Type& baseType);

    // Calls the instance operation of that name on obj's runtime class.
    // NullReferenceException when there is none (or obj is null),
    // AmbiguousMatchException for several, TargetInvocationException
    // around an error the operation raised.
    static void CallMethod(Engine::SystemObject* obj, std::string_view methodName,
                           const Engine::ValueList& parameters);

    // Calls T's constructor with exactly these parameter types, else the
    // closest one they pass to (bases, interfaces and arithmetic widenings
    // accepted; the most specific wins; a pointer parameter takes its own
    // type only). NullReferenceException when none,
    // AmbiguousMatchException when no accepting one is the most specific.
    template <class T>
    static std::shared_ptr<T> Construct(const std::vector<const Engine::Type*>& paramTypes,
                                        const Engine::ValueList& paramValues) {
        return std::dynamic_pointer_cast<T>(
            Construct(Engine::TypeOf<T>(), paramTypes, paramValues));
    }
    static std::shared_ptr<Engine::SystemObject> Construct(
        const Engine::Type& type, const std::vector<const Engine::Type*>& paramTypes,
        const Engine::ValueList& paramValues);

    // Sets or reads the instance property of that name (public or not) of
    // obj's runtime class. NullReferenceException when there is none (or
    // obj is null), ArgumentException for a value the property cannot take
    // or a property without a setter, TargetInvocationException around an
    // error the accessor raised.
    static void SetPropertyValue(Engine::SystemObject* obj, std::string_view propertyName,
                                 const Engine::Value& value);
    static Engine::Value GetPropertyValue(Engine::SystemObject* obj, std::string_view propertyName);

  private:
    static std::size_t CachedCount();
};

class ReflectionExtensions {
  public:
    static constexpr int instanseBindingFlags = 52;
    static constexpr int staticBindingFlags = 56;

    // Calls the instance operation of that name; nothing when there is none.
    static void Invoke(Engine::SystemObject* obj, std::string_view methodName,
                       const Engine::ValueList& list);
    // Calls the static operation of that name; nothing when there is none.
    static void InvokeStatic(const Engine::Type& type, std::string_view methodName,
                             const Engine::ValueList& list);

    // The instance field of that name (public or not) when it holds a T,
    // else the instance property of that name when it holds a T, else T's
    // default. A null obj gives the default too.
    template <class T>
    static T GetValue(Engine::SystemObject* obj, std::string_view propertyName) {
        if (!obj) return T{};
        const Engine::Type& type = Engine::TypeOf(*obj);
        if (const Engine::Field* f = type.FindField(propertyName))
            if (auto v = detail::ValueAsMemberType<T>(f->get(obj), *f->type)) return *v;
        if (const Engine::Property* p = type.FindProperty(propertyName))
            if (auto v = detail::ValueAsMemberType<T>(p->get(obj), *p->type)) return *v;
        return T{};
    }

    // Stores into the instance field of that name, else into the instance
    // property of that name; nothing when there is neither. A value of
    // another type than the member's goes through the general conversion
    // first (kept as it is when that fails); a value the member still
    // cannot take raises ArgumentException.
    template <class T>
    static void SetValue(Engine::SystemObject* obj, std::string_view propertyName, const T& value) {
        StoreMember(obj, propertyName, Engine::Value(value));
    }
    static void StoreMember(Engine::SystemObject* obj, std::string_view propertyName,
                            Engine::Value value);

    // Every public field of obj's runtime class (instance or static, in
    // the registry's order, inherited ones first) whose name contains
    // prefix anywhere, mapped to GetValue<T> of it.
    template <class T>
    static std::shared_ptr<Collections::Dictionary<std::string, T>> GetPublicFields(
        Engine::SystemObject* obj, std::string_view prefix) {
        auto out = std::make_shared<Collections::Dictionary<std::string, T>>();
        if (!obj) return out;
        for (const Engine::Field* f : Engine::TypeOf(*obj).Fields())
            if (f->isPublic && f->name.find(prefix) != std::string::npos)
                out->SetItem(f->name, GetValue<T>(obj, f->name));
        return out;
    }
};

// The runtime's general conversion of a value to a registered scalar type
// (numbers, booleans, texts); none when the type is no such scalar or the
// value does not convert.
std::optional<Engine::Value> ConvertToType(const Engine::Value& value, const Engine::Type& type);

// A stored reference to a type by its full name.
class SystemType {
  public:
    SystemType() = default;
    SystemType(std::string fullName, std::string name)
        : FullName(std::move(fullName)), Name(std::move(name)) {}

    std::string FullName;
    std::string Name;
    const Engine::Type* type = nullptr;  // resolved after loading; not stored

    // The engine's serialisation hooks.
    void OnBeforeSerialize() { ConvertLegacyNamespace(); }
    void OnAfterDeserialize();
    // The older form of the framework's namespace name becomes the current one.
    void ConvertLegacyNamespace();
};

// A value of a stored type, kept as text.
class SerializableValue {
  public:
    SystemType type;
    std::string value;

    // NullReferenceException for a null value.
    void Set(const Engine::Value& v);
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Engine::Value>) void Set(const T& v) {
        Set(Engine::Value(v));
    }
    // The text converted to the type; the type's default when it does not convert.
    Engine::Value Get() const;
};

enum class GeneralPlatform : std::int32_t {
    Any = -1,
    Unknown = 0,
    Android = 1,
    iOS = 2,
    Standalone = 3,
    WebPlayer = 4,
    WebGL = 5,
    Playstation = 6,
    Xbox = 7,
    Tizen = 8,
    Nintendo = 9,
    Other = 2147483647,
};

// The players and editors an application can run in.
enum class RunningPlatform {
    MacEditor,
    MacPlayer,
    WindowsPlayer,
    WindowsEditor,
    LinuxPlayer,
    LinuxEditor,
    WindowsStoreX86,
    WindowsStoreX64,
    WindowsStoreArm,
    IPhonePlayer,
    AppleTvPlayer,
    AndroidPlayer,
    WebGLPlayer,
    PlayStation4,
    XboxOne,
    Other,
};

// The replaceable platform query.
class GeneralPlatform_VirtualMethods : public Engine::SystemObject {
  public:
    // This build always runs as a Linux player.
    static constexpr RunningPlatform CurrentRunningPlatform = RunningPlatform::LinuxPlayer;
    static GeneralPlatform Map(RunningPlatform platform) noexcept;

    virtual GeneralPlatform GetActivePlatform_Runtime() { return Map(CurrentRunningPlatform); }
    virtual GeneralPlatform GetActivePlatform_Editor();
    void ProvideEditorImplementation();
};

class GeneralPlatformUtils {
  public:
    static std::shared_ptr<GeneralPlatform_VirtualMethods>& virtualMethods();
    // The application always plays outside an editor here: the runtime mapping.
    static GeneralPlatform GetActivePlatform();
};

}  // namespace Tavrix
