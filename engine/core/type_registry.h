#pragma once
// Run-time type information for the framework: a type's key and short name,
// its registered base classes and interfaces, "is assignable to", lookup of
// a type by its full name, subtypes, enumeration members with parsing and
// formatting, and per-class tables of operations and constructors callable
// by name, and opt-in tables of fields and properties readable and
// writable by name.
//
// Every type handle comes from TypeOf<T>() (one record per C++ type). A type
// becomes findable by name only through an explicit registration line, so a
// name that came from data can pick only what the code registered:
//
// clang-format off
//   ENGINE_REGISTER_TYPE(Shop::Basket, Shop::Container, Shop::ICountable);
//   ENGINE_REGISTER_NESTED_TYPE(Shop::Basket::Line);  // "Shop.Basket+Line"
//   ENGINE_REGISTER_INTERFACE(Shop::ICountable);
//   ENGINE_REGISTER_TYPE(Shop::CheckoutState, Shop::State)
//       .Operation("OnPaid", &Shop::CheckoutState::OnPaid)
//       .Constructor<Shop::Till*>()
//       .Field("total", &Shop::CheckoutState::total)
//       .Field("attempts", &Shop::CheckoutState::attempts, ::Engine::MemberAccess::NonPublic)
//       .StaticField("openTills", &Shop::CheckoutState::openTills)
//       .Property("Paid", &Shop::CheckoutState::paid, &Shop::CheckoutState::setPaid);
//   ENGINE_REGISTER_ENUM(Shop::Payment, Cash, Card, Voucher);
//   ENGINE_REGISTER_FLAGS(Shop::Alerts, Error, Warning, Notice);
// clang-format on
//
// The list after the type names its direct bases (class first, then
// interfaces); only those make "is assignable to" and SubTypes see a
// relation between two types. Objects themselves are tested with
// dynamic_cast (Type::Cast), which needs no registration.
//
// Registration order. The macros define a static object in the translation
// unit that uses them; its constructor adds the type to a registry held in a
// function-local static, so registrations from any number of translation
// units are safe in any initialisation order. A type's place in the order
// is fixed when its registration runs: within one file, top to bottom;
// across files, the order in which the linker lays out the object files
// (for one build, always the same). FindType answers the first registered
// type of a name; SubTypes and the registered-type list follow that order.
// Put each line in the .cpp file that defines the type's members, so the
// linker keeps it together with the type. Names and bases are fixed at
// registration; register before the first lookup (static initialisation).

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/system_object.h"
#include "engine/core/type_name.h"
#include "engine/core/value.h"

namespace Engine {

// The reflective calls' own error kinds.
class AmbiguousMatchException : public Exception {
  public:
    explicit AmbiguousMatchException(std::string message = "Ambiguous match found.")
        : Exception(std::move(message)) {}
    const char* kind() const noexcept override { return "AmbiguousMatchException"; }
};
class TargetParameterCountException : public Exception {
  public:
    explicit TargetParameterCountException(std::string message = "Parameter count mismatch.")
        : Exception(std::move(message)) {}
    const char* kind() const noexcept override { return "TargetParameterCountException"; }
};
// Wraps an error raised by an operation called by name; inner() rethrows it.
class TargetInvocationException : public Exception {
  public:
    explicit TargetInvocationException(
        std::exception_ptr inner,
        std::string message = "Exception has been thrown by the target of an invocation.")
        : Exception(std::move(message)), inner_(std::move(inner)) {}
    const char* kind() const noexcept override { return "TargetInvocationException"; }
    const std::exception_ptr& inner() const noexcept { return inner_; }

  private:
    std::exception_ptr inner_;
};

class Type;

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
};

// An operation callable by name. `self` is the instance (null for a static
// operation); the arguments are checked against the parameter count and
// converted to the declared parameter types by the adapter.
struct Operation {
    std::string name;
    std::vector<const Type*> parameters;
    bool isStatic = false;
    std::function<Value(SystemObject* self, const ValueList& args)> call;
};

// Whether a field or property is part of the class's public face. C++
// access does not reach the registry (a private member can only be
// registered from where it is visible), so the registration says it.
enum class MemberAccess { Public, NonPublic };

// A field readable and writable by name. `self` is the instance (ignored
// for a static field). `set` converts the value to the field's type with
// the by-name argument rules and raises ArgumentException when it cannot.
struct Field {
    std::string name;
    const Type* type = nullptr;
    bool isStatic = false;
    bool isPublic = true;
    std::function<Value(SystemObject* self)> get;
    std::function<void(SystemObject* self, const Value& value)> set;
};

// A property: a getter and, unless read-only, a setter registered by name.
struct Property {
    std::string name;
    const Type* type = nullptr;
    bool isPublic = true;
    std::function<Value(SystemObject* self)> get;
    std::function<void(SystemObject* self, const Value& value)> set;  // empty: read-only
};

struct Constructor {
    std::vector<const Type*> parameters;
    std::function<std::shared_ptr<SystemObject>(const ValueList& args)> create;
};

// How a registration names and classifies its type.
struct TypeOptions {
    int nestedDepth = 0;  // how many trailing name parts are nested classes
    bool isInterface = false;
    bool isFlags = false;
    std::string fullName;  // explicit full name; empty: derived

    static TypeOptions Nested(int depth = 1) {
        TypeOptions o;
        o.nestedDepth = depth;
        return o;
    }
    TypeOptions& Interface() {
        isInterface = true;
        return *this;
    }
    TypeOptions& Flags() {
        isFlags = true;
        return *this;
    }
};

class Type {
  public:
    using CastFn = void* (*)(const SystemObject*) noexcept;
    // Only the registry makes records.
    class Key {
        friend class TypeRegistry;
        Key() = default;
    };
    Type(Key, std::type_index index, void* (*cast)(const SystemObject*) noexcept)
        : index_(index), cast_(cast) {}
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    std::type_index Index() const noexcept { return index_; }
    std::string FullName() const { return FullTypeName(index_); }
    std::string Name() const;
    bool IsRegistered() const noexcept { return order_ >= 0; }
    // Position in the registration order; -1 when not registered.
    int RegistrationIndex() const noexcept { return order_; }
    bool IsInterface() const noexcept { return isInterface_; }
    bool IsEnum() const noexcept { return isEnum_; }
    bool IsFlags() const noexcept { return isFlags_; }
    bool IsPolymorphic() const noexcept { return cast_ != nullptr; }

    // The first registered direct base that is a class; null when none.
    const Type* BaseType() const noexcept;
    const std::vector<const Type*>& DirectBases() const noexcept { return bases_; }
    // Every interface among the registered bases, at any depth, nearest first.
    std::vector<const Type*> Interfaces() const;
    // This type itself, or one of its registered bases at any depth.
    bool IsAssignableTo(const Type& target) const noexcept;
    bool IsAssignableFrom(const Type& source) const noexcept {
        return source.IsAssignableTo(*this);
    }
    bool IsSubclassOf(const Type& base) const noexcept {
        return this != &base && IsAssignableTo(base);
    }

    // The object as this type (a pointer to its subobject of this type), or
    // null when it is not one; dynamic_cast, so any depth and interfaces count.
    void* Cast(const SystemObject* object) const noexcept {
        if (!object) return nullptr;
        if (cast_) return cast_(object);
        return CastExact(object);
    }
    bool IsInstance(const SystemObject* object) const noexcept { return Cast(object) != nullptr; }

    // Enumerations: members in declaration order.
    const std::vector<EnumMember>& EnumMembers() const noexcept { return enumMembers_; }
    // A name, a decimal number, or a comma-separated list of both (OR-ed);
    // blanks around each part are ignored. None for anything else, or for a
    // number out of the underlying type's range.
    std::optional<std::int64_t> TryParseEnum(std::string_view text, bool ignoreCase = false) const;
    // As TryParseEnum, raising ArgumentException "Requested value '{0}' was
    // not found.", "Must specify valid information for parsing in the
    // string." for a blank text, or OverflowException for an out-of-range number.
    std::int64_t ParseEnum(std::string_view text, bool ignoreCase = false) const;
    // The member's name, the names of a flags value joined by ", ", or the number.
    std::string FormatEnum(std::int64_t value) const;
    bool IsEnumDefined(std::int64_t value) const;

    // Operations declared by this registration, in registration order.
    const std::vector<Operation>& DeclaredOperations() const noexcept { return operations_; }
    // The operation of exactly that name declared here or, when none is,
    // by the nearest registered base (classes before interfaces). Two
    // operations of the name in one class raise AmbiguousMatchException.
    const Operation* FindOperation(std::string_view name, bool isStatic = false) const;
    const std::vector<Constructor>& Constructors() const noexcept { return constructors_; }

    // Fields and properties declared by this registration, in registration order.
    const std::vector<Field>& DeclaredFields() const noexcept { return fields_; }
    const std::vector<Property>& DeclaredProperties() const noexcept { return properties_; }
    // The registered bases' fields first (nearest class chain, base-most
    // first), then this class's own: the order a listing of every field shows.
    std::vector<const Field*> Fields() const;
    // The member of exactly that name declared here or, when none is, by
    // the nearest registered base (classes before interfaces); null when none.
    const Field* FindField(std::string_view name, bool isStatic = false) const;
    const Property* FindProperty(std::string_view name) const;

  private:
    friend class TypeRegistry;
    friend struct EnumParsing;
    template <class T, class... Bases>
    friend class TypeRegistration;
    template <class E>
    friend class EnumRegistration;

    // A record met only at run time can still tell an object of exactly its class.
    void* CastExact(const SystemObject* object) const noexcept;

    std::type_index index_;
    CastFn cast_ = nullptr;
    int order_ = -1;
    bool isInterface_ = false;
    bool isEnum_ = false;
    bool isFlags_ = false;
    bool isUnsignedEnum_ = false;
    std::int64_t enumMin_ = 0;
    std::uint64_t enumMax_ = 0;
    std::vector<const Type*> bases_;
    std::vector<EnumMember> enumMembers_;
    std::vector<Operation> operations_;
    std::vector<Constructor> constructors_;
    std::vector<Field> fields_;
    std::vector<Property> properties_;
};

// The registry of every type record, and of the registered ones in order.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // The record of a C++ type (made on first need, registered or not).
    const Type& Get(std::type_index index);
    // The registered type of that exact full name that registered first
    // among the first `limit` registrations; null when none.
    const Type* Find(std::string_view fullName,
                     std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    std::size_t RegisteredCount() const;
    // The registered type at a position of the registration order.
    const Type* RegisteredAt(std::size_t position) const;

    // Used by TypeOf and the registrations.
    Type& Record(std::type_index index, Type::CastFn cast);
    void Register(Type& type, std::vector<const Type*> bases, const TypeOptions& options);
    void RegisterEnum(Type& type, const TypeOptions& options, std::vector<EnumMember> members,
                      bool isUnsigned, std::int64_t min, std::uint64_t max);

  private:
    TypeRegistry();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

namespace detail {
template <class T>
void* CastTo(const SystemObject* object) noexcept {
    if constexpr (std::is_base_of_v<T, SystemObject>) {
        return const_cast<T*>(static_cast<const T*>(object));
    } else {
        return const_cast<T*>(dynamic_cast<const T*>(object));
    }
}
}  // namespace detail

// The one record of a C++ type (cv-qualifiers ignored).
template <class T>
const Type& TypeOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (!std::is_same_v<U, T>) {
        return TypeOf<U>();
    } else {
        static const Type& type = []() -> const Type& {
            if constexpr (std::is_class_v<U> && std::is_polymorphic_v<U>)
                return TypeRegistry::Instance().Record(typeid(U), &detail::CastTo<U>);
            else
                return TypeRegistry::Instance().Record(typeid(U), nullptr);
        }();
        return type;
    }
}
// The record of an object's runtime class.
const Type& TypeOf(const SystemObject& object);
inline const Type& TypeOf(std::type_index index) {
    return TypeRegistry::Instance().Get(index);
}

// ---- converting by-name call arguments and results ----

namespace detail {
[[noreturn]] void ThrowArgumentConversion(const Value& from, const Type& to);

// Objects shared by the root of values: fields of such a type hold them by name.
template <class D>
struct IsSharedObject : std::false_type {};
template <class P>
struct IsSharedObject<std::shared_ptr<P>>
    : std::bool_constant<std::is_base_of_v<ValueObject, std::remove_cv_t<P>>> {};

template <class A>
std::remove_cvref_t<A> FromValue(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Value>) {
        return v;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (v.IsBool()) return v.AsBool();
    } else if constexpr (std::is_enum_v<D>) {
        if (v.IsInteger()) return static_cast<D>(v.IntegerAsInt64());
    } else if constexpr (std::is_integral_v<D>) {
        if (v.IsInteger()) {
            if (v.IsSignedInteger()) {
                auto x = v.IntegerAsInt64();
                if (std::in_range<D>(x)) return static_cast<D>(x);
            } else {
                auto x = v.IntegerAsUInt64();
                if (std::in_range<D>(x)) return static_cast<D>(x);
            }
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        if (v.IsNumber()) return static_cast<D>(v.NumberAsDouble());
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (v.IsString()) return D(v.AsString());
        if (v.IsNull()) return D();
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_class_v<std::remove_cv_t<std::remove_pointer_t<D>>>) {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        if (v.IsNull()) return nullptr;
        if (v.IsObject()) {
            if (auto* root = dynamic_cast<const SystemObject*>(v.ObjectPtr().get()))
                if (void* p = TypeOf<P>().Cast(root)) return static_cast<P*>(p);
        }
    } else if constexpr (detail::IsSharedObject<D>::value) {
        using P = typename D::element_type;
        if (v.IsNull()) return nullptr;
        if (v.IsObject())
            if (auto p = std::dynamic_pointer_cast<P>(
                    std::const_pointer_cast<ValueObject>(v.ObjectPtr())))
                return p;
    } else {
        static_assert(sizeof(D) == 0, "this parameter type cannot be passed by name");
    }
    ThrowArgumentConversion(v, TypeOf<D>());
}

template <class R>
Value ToValue(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_enum_v<D>) {
        return Value(static_cast<std::int64_t>(r));
    } else {
        return Value(std::forward<R>(r));
    }
}

// Checks and converts the arguments, then calls; an error raised by the
// called code comes out wrapped in TargetInvocationException.
template <class R, class F, class... A, std::size_t... I>
R CallConverted(const F& f, const ValueList& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) throw TargetParameterCountException();
    std::tuple<std::remove_cvref_t<A>...> converted{FromValue<A>(args[I])...};
    try {
        return f(std::get<I>(converted)...);
    } catch (...) {
        throw TargetInvocationException(std::current_exception());
    }
}

template <class R, class F, class... A, std::size_t... I>
Value CallWith(const F& f, const ValueList& args, std::index_sequence<I...> seq) {
    if constexpr (std::is_void_v<R>) {
        CallConverted<R, F, A...>(f, args, seq);
        return Value();
    } else {
        return ToValue(CallConverted<R, F, A...>(f, args, seq));
    }
}

template <class T>
T& Self(SystemObject* self) {
    void* p = TypeOf<T>().Cast(self);
    if (!p) throw NullReferenceException("Object reference not set to an instance of an object.");
    return *static_cast<T*>(p);
}
}  // namespace detail

// One registration line's builder: the constructor registers the type; the
// chained calls add operations and constructors to its tables.
template <class T, class... Bases>
class TypeRegistration {
  public:
    explicit TypeRegistration(const TypeOptions& options = {})
        : type_(&const_cast<Type&>(TypeOf<T>())) {
        static_assert((std::is_base_of_v<Bases, T> && ...),
                      "a listed base is not a base of the type");
        TypeRegistry::Instance().Register(*type_, {&TypeOf<Bases>()...}, options);
    }

    // A member function, called on the instance with converted arguments.
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeRegistration& Operation(std::string name,
                                                                 R (C::*method)(A...)) {
        return AddMember<R, A...>(std::move(name),
                                  [method](T& self, A... a) -> R { return (self.*method)(a...); });
    }
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeRegistration& Operation(std::string name,
                                                                 R (C::*method)(A...) const) {
        return AddMember<R, A...>(std::move(name),
                                  [method](T& self, A... a) -> R { return (self.*method)(a...); });
    }
    // A free function taking the instance first, for operations that are no member.
    template <class R, class... A>
    TypeRegistration& Operation(std::string name, R (*fn)(T&, A...)) {
        return AddMember<R, A...>(std::move(name), fn);
    }
    template <class R, class... A>
    TypeRegistration& StaticOperation(std::string name, R (*fn)(A...)) {
        Engine::Operation op;
        op.name = std::move(name);
        op.parameters = {&TypeOf<std::remove_cvref_t<A>>()...};
        op.isStatic = true;
        op.call = [fn](SystemObject*, const ValueList& args) -> Value {
            return detail::CallWith<R, decltype(fn), A...>(fn, args,
                                                           std::index_sequence_for<A...>{});
        };
        type_->operations_.push_back(std::move(op));
        return *this;
    }
    // A constructor with these parameter types (T must be constructible from them).
    template <class... A>
    TypeRegistration& Constructor() {
        static_assert(std::is_base_of_v<SystemObject, T>,
                      "only objects under the root can be constructed by name");
        Engine::Constructor c;
        c.parameters = {&TypeOf<std::remove_cvref_t<A>>()...};
        c.create = [](const ValueList& args) -> std::shared_ptr<SystemObject> {
            auto make = [](A... a) {
                return std::shared_ptr<SystemObject>(std::make_shared<T>(a...));
            };
            return detail::CallConverted<std::shared_ptr<SystemObject>, decltype(make), A...>(
                make, args, std::index_sequence_for<A...>{});
        };
        type_->constructors_.push_back(std::move(c));
        return *this;
    }

    // An instance data member, read and written by name.
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeRegistration& Field(
        std::string name, M C::*member, MemberAccess access = MemberAccess::Public) {
        Engine::Field f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.isPublic = access == MemberAccess::Public;
        f.get = [member](SystemObject* self) -> Value {
            return detail::ToValue(detail::Self<T>(self).*member);
        };
        f.set = [member](SystemObject* self, const Value& value) {
            T& target = detail::Self<T>(self);
            target.*member = detail::FromValue<M>(value);
        };
        type_->fields_.push_back(std::move(f));
        return *this;
    }
    // A static data member of the class, read and written by name.
    template <class M>
    TypeRegistration& StaticField(std::string name, M* member,
                                  MemberAccess access = MemberAccess::Public) {
        Engine::Field f;
        f.name = std::move(name);
        f.type = &TypeOf<M>();
        f.isStatic = true;
        f.isPublic = access == MemberAccess::Public;
        f.get = [member](SystemObject*) -> Value { return detail::ToValue(*member); };
        f.set = [member](SystemObject*, const Value& value) {
            *member = detail::FromValue<M>(value);
        };
        type_->fields_.push_back(std::move(f));
        return *this;
    }
    // A property of a getter and a setter (member functions of T or a base).
    template <class R, class C, class S, class D>
    requires(std::is_base_of_v<C, T>&& std::is_base_of_v<D, T>)
        TypeRegistration& Property(std::string name, R (C::*getter)() const, void (D::*setter)(S),
                                   MemberAccess access = MemberAccess::Public) {
        AddProperty<R>(std::move(name), getter, access);
        type_->properties_.back().set = [setter](SystemObject* self, const Value& value) {
            T& target = detail::Self<T>(self);
            auto converted = detail::FromValue<S>(value);
            try {
                (target.*setter)(std::move(converted));
            } catch (...) {
                throw TargetInvocationException(std::current_exception());
            }
        };
        return *this;
    }
    // A read-only property.
    template <class R, class C>
    requires std::is_base_of_v<C, T> TypeRegistration& Property(
        std::string name, R (C::*getter)() const, MemberAccess access = MemberAccess::Public) {
        AddProperty<R>(std::move(name), getter, access);
        return *this;
    }

  private:
    template <class R, class G>
    void AddProperty(std::string name, G getter, MemberAccess access) {
        Engine::Property p;
        p.name = std::move(name);
        p.type = &TypeOf<std::remove_cvref_t<R>>();
        p.isPublic = access == MemberAccess::Public;
        p.get = [getter](SystemObject* self) -> Value {
            const T& target = detail::Self<T>(self);
            try {
                return detail::ToValue((target.*getter)());
            } catch (...) {
                throw TargetInvocationException(std::current_exception());
            }
        };
        type_->properties_.push_back(std::move(p));
    }

    template <class R, class... A, class F>
    TypeRegistration& AddMember(std::string name, F f) {
        Engine::Operation op;
        op.name = std::move(name);
        op.parameters = {&TypeOf<std::remove_cvref_t<A>>()...};
        op.call = [f](SystemObject* self, const ValueList& args) mutable -> Value {
            T& target = detail::Self<T>(self);
            auto bound = [&](A... a) -> R { return f(target, std::forward<A>(a)...); };
            return detail::CallWith<R, decltype(bound), A...>(bound, args,
                                                              std::index_sequence_for<A...>{});
        };
        type_->operations_.push_back(std::move(op));
        return *this;
    }

    Type* type_;
};

template <class E>
class EnumRegistration {
  public:
    // `names` is the stringised list of member names, `values` their values
    // in the same order.
    EnumRegistration(const TypeOptions& options, std::string_view names,
                     const std::vector<E>& values);
};

namespace detail {
std::vector<std::string> SplitEnumNames(std::string_view names);
}  // namespace detail

template <class E>
EnumRegistration<E>::EnumRegistration(const TypeOptions& options, std::string_view names,
                                      const std::vector<E>& values) {
    static_assert(std::is_enum_v<E>);
    using U = std::underlying_type_t<E>;
    auto split = detail::SplitEnumNames(names);
    std::vector<EnumMember> members;
    for (std::size_t i = 0; i < split.size() && i < values.size(); ++i)
        members.push_back({split[i], static_cast<std::int64_t>(static_cast<U>(values[i]))});
    TypeRegistry::Instance().RegisterEnum(
        const_cast<Type&>(TypeOf<E>()), options, std::move(members), std::is_unsigned_v<U>,
        static_cast<std::int64_t>(std::numeric_limits<U>::min()),
        static_cast<std::uint64_t>(std::numeric_limits<U>::max()));
}

// Typed enumeration helpers over the registered members.
namespace Enum {
template <class E>
std::optional<E> TryParse(std::string_view text, bool ignoreCase = false) {
    auto v = TypeOf<E>().TryParseEnum(text, ignoreCase);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}
template <class E>
E Parse(std::string_view text, bool ignoreCase = false) {
    return static_cast<E>(TypeOf<E>().ParseEnum(text, ignoreCase));
}
template <class E>
std::string ToString(E value) {
    return TypeOf<E>().FormatEnum(static_cast<std::int64_t>(value));
}
template <class E>
std::vector<E> GetValues() {
    std::vector<E> out;
    for (const auto& m : TypeOf<E>().EnumMembers()) out.push_back(static_cast<E>(m.value));
    return out;
}
template <class E>
std::vector<std::string> GetNames() {
    std::vector<std::string> out;
    for (const auto& m : TypeOf<E>().EnumMembers()) out.push_back(m.name);
    return out;
}
}  // namespace Enum

}  // namespace Engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)
#define ENGINE_DETAIL_UNIQUE(prefix) ENGINE_DETAIL_CONCAT(prefix, __COUNTER__)

// At namespace scope: ENGINE_REGISTER_TYPE(Type, DirectBases...) [.Operation(...)...];
#define ENGINE_REGISTER_TYPE(...)                                                      \
    [[maybe_unused]] static const auto ENGINE_DETAIL_UNIQUE(engineTypeRegistration_) = \
        ::Engine::TypeRegistration<__VA_ARGS__>()
// A class nested in the class before it: "Ns.Outer+Inner".
#define ENGINE_REGISTER_NESTED_TYPE(...)                                               \
    [[maybe_unused]] static const auto ENGINE_DETAIL_UNIQUE(engineTypeRegistration_) = \
        ::Engine::TypeRegistration<__VA_ARGS__>(::Engine::TypeOptions::Nested(1))
#define ENGINE_REGISTER_INTERFACE(...)                                                 \
    [[maybe_unused]] static const auto ENGINE_DETAIL_UNIQUE(engineTypeRegistration_) = \
        ::Engine::TypeRegistration<__VA_ARGS__>(::Engine::TypeOptions().Interface())
#define ENGINE_REGISTER_NESTED_INTERFACE(...)                                          \
    [[maybe_unused]] static const auto ENGINE_DETAIL_UNIQUE(engineTypeRegistration_) = \
        ::Engine::TypeRegistration<__VA_ARGS__>(::Engine::TypeOptions::Nested(1).Interface())
// Any options: ENGINE_REGISTER_TYPE_WITH(::Engine::TypeOptions::Nested(2), Type, Bases...)
#define ENGINE_REGISTER_TYPE_WITH(options, ...)                                        \
    [[maybe_unused]] static const auto ENGINE_DETAIL_UNIQUE(engineTypeRegistration_) = \
        ::Engine::TypeRegistration<__VA_ARGS__>(options)

#define ENGINE_DETAIL_REGISTER_ENUM(options, E, ...)                                  \
    [[maybe_unused]] static const ::Engine::EnumRegistration<E> ENGINE_DETAIL_UNIQUE( \
        engineEnumReg_)(options, #__VA_ARGS__, [] {                                   \
        using enum E;                                                                 \
        return std::vector<E>{__VA_ARGS__};                                           \
    }())
// ENGINE_REGISTER_ENUM(Ns::Kind, MemberA, MemberB, ...): every member, in declaration order.
#define ENGINE_REGISTER_ENUM(E, ...) \
    ENGINE_DETAIL_REGISTER_ENUM(::Engine::TypeOptions(), E, __VA_ARGS__)
#define ENGINE_REGISTER_FLAGS(E, ...) \
    ENGINE_DETAIL_REGISTER_ENUM(::Engine::TypeOptions().Flags(), E, __VA_ARGS__)
#define ENGINE_REGISTER_NESTED_ENUM(E, ...) \
    ENGINE_DETAIL_REGISTER_ENUM(::Engine::TypeOptions::Nested(1), E, __VA_ARGS__)
#define ENGINE_REGISTER_NESTED_FLAGS(E, ...) \
    ENGINE_DETAIL_REGISTER_ENUM(::Engine::TypeOptions::Nested(1).Flags(), E, __VA_ARGS__)
