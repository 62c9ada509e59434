/*
 * Finds types by name and constructs objects, calls operations and accesses members through the
 * engine's type registry; on top of that it builds a type reference and a value stored as text,
 * and a platform query. ReflectionUtils throws when an object or member is missing, whereas
 * ReflectionExtensions returns without effect. SystemType resolves its name after loading, and
 * SerializableValue reads its text back as that type through ConvertToType, which StoreMember
 * shares. The platform query goes through one replaceable object, which the editor path swaps for
 * an implementation found by type name.
 */
#include "framework/foundation/diagnostics/reflection_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/foundation/text/value_conversion.h"

namespace Tavrix {

namespace {
// Serves both a null object and an unknown member, so a catcher cannot tell the two apart. As it
// never returns, the code after each call can rely on a non-null pointer.
[[noreturn]] void ThrowNoMember() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}
}  // namespace

// ---- ReflectionUtils ----

std::size_t ReflectionUtils::CachedCount() {
    // Taken once, on first use, and then frozen. SubTypes stops at this count, so types registered
    // later do not show up in its sequences.
    static const std::size_t count = Engine::TypeRegistry::Instance().RegisteredCount();
    return count;
}

const Engine::Type* ReflectionUtils::FindType(std::string_view typeName) {
    return Engine::TypeRegistry::Instance().Find(typeName, CachedCount());
}

const Engine::Type* ReflectionUtils::FindTypeNotCached(std::string_view typeName) {
    return Engine::TypeRegistry::Instance().Find(typeName);
}

// No type is examined here; the iterator searches as it advances. The sequence is given only the
// address of baseType, which must outlive it.
SubTypeSequence ReflectionUtils::SubTypes(const Engine::Type& baseType) {
    return {&baseType, CachedCount()};
}

// Moves position_ to the first match at or after where it stands, or to limit_ with current_ null.
// With limit_ 5 and matches at 1 and 3, starting from 0 gives 1, from 2 gives 3, and from 4 the
// end. Since position_ itself is tested, it must be moved past a match before the next call.
void SubTypeSequence::iterator::Settle() {
    auto& registry = Engine::TypeRegistry::Instance();
    current_ = nullptr;
    for (; position_ < limit_; ++position_) {
        const Engine::Type* t = registry.RegisteredAt(position_);
        if (t && t->IsAssignableTo(*base_)) {
            current_ = t;
            return;
        }
    }
}

// Looks the operation up on the runtime type of obj and hands over the caller's list without the
// copy that Invoke makes.
void ReflectionUtils::CallMethod(Engine::SystemObject* obj, std::string_view methodName,
                                 const Engine::ValueList& parameters) {
    if (!obj) ThrowNoMember();
    const Engine::Operation* op = Engine::TypeOf(*obj).FindOperation(methodName);
    if (!op) ThrowNoMember();
    op->call(obj, parameters);
}

namespace {

// The arithmetic widenings the runtime's member matching accepts: a value
// of `from` passes to a parameter of `to` without loss of range.
bool Widens(const Engine::Type& from, const Engine::Type& to) {
    using Engine::TypeOf;
    // One row per source type, with the types it may pass to. Types are compared by address.
    struct Rule {
        const Engine::Type* from;
        std::vector<const Engine::Type*> to;
    };
    // Built by the first call and then reused. No signed type widens to an unsigned one: int8
    // passes to int16 but not to uint16. double has no row, so it widens to nothing.
    static const std::vector<Rule> rules = [] {
        const auto* i8 = &TypeOf<std::int8_t>();
        const auto* u8 = &TypeOf<std::uint8_t>();
        const auto* i16 = &TypeOf<std::int16_t>();
        const auto* u16 = &TypeOf<std::uint16_t>();
        const auto* i32 = &TypeOf<std::int32_t>();
        const auto* u32 = &TypeOf<std::uint32_t>();
        const auto* i64 = &TypeOf<std::int64_t>();
        const auto* u64 = &TypeOf<std::uint64_t>();
        const auto* f32 = &TypeOf<float>();
        const auto* f64 = &TypeOf<double>();
        return std::vector<Rule>{
            {i8, {i16, i32, i64, f32, f64}},
            {u8, {i16, u16, i32, u32, i64, u64, f32, f64}},
            {i16, {i32, i64, f32, f64}},
            {u16, {i32, u32, i64, u64, f32, f64}},
            {i32, {i64, f32, f64}},
            {u32, {i64, u64, f32, f64}},
            {i64, {f32, f64}},
            {u64, {f32, f64}},
            {f32, {f64}},
        };
    }();
    for (const auto& rule : rules)
        if (rule.from == &from)
            return std::find(rule.to.begin(), rule.to.end(), &to) != rule.to.end();
    return false;
}

// Takes the parameter first and the given type second, while Widens takes them the other way
// round; swapping them would accept narrowing.
bool Accepts(const Engine::Type& parameter, const Engine::Type& given) {
    return given.IsAssignableTo(parameter) || Widens(given, parameter);
}

// Every parameter of a at least as specific as b's, one more so.
bool MoreSpecific(const Engine::Constructor& a, const Engine::Constructor& b) {
    // Stays false for identical lists, so neither of two equal constructors beats the other. b is
    // indexed by the size of a, so both need the same number of parameters, which Construct
    // ensures by filtering on the count.
    bool better = false;
    for (std::size_t i = 0; i < a.parameters.size(); ++i) {
        if (a.parameters[i] == b.parameters[i]) continue;
        // One parameter that does not pass is enough to lose. (int32, double) against (int64,
        // float) fails on the second, and the reverse fails on the first, so neither is more
        // specific.
        if (!Accepts(*b.parameters[i], *a.parameters[i])) return false;
        better = true;
    }
    return better;
}

}  // namespace

// Chooses a constructor by paramTypes alone, an exact match before the closest accepting one. The
// values are neither checked nor converted here, so they must correspond to paramTypes in number
// and order.
std::shared_ptr<Engine::SystemObject> ReflectionUtils::Construct(
    const Engine::Type& type, const std::vector<const Engine::Type*>& paramTypes,
    const Engine::ValueList& paramValues) {
    const Engine::Constructor* chosen = nullptr;
    // Compares the whole list of type pointers, so count, order and each type must agree.
    for (const auto& c : type.Constructors())
        if (c.parameters == paramTypes) chosen = &c;
    if (!chosen) {
        // The closest one the given types pass to: among the constructors
        // that accept them (a base class or interface, or an arithmetic
        // widening), the one more specific than every other.
        std::vector<const Engine::Constructor*> accepting;
        for (const auto& c : type.Constructors()) {
            if (c.parameters.size() != paramTypes.size()) continue;
            // A null entry in paramTypes is accepted by no constructor, and the first refusal ends
            // the inner loop.
            bool all = true;
            for (std::size_t i = 0; all && i < paramTypes.size(); ++i)
                all = paramTypes[i] && Accepts(*c.parameters[i], *paramTypes[i]);
            if (all) accepting.push_back(&c);
        }
        // For a given int32, constructors taking int64 and double both accept it; int64 widens to
        // double but not the reverse, so the int64 one wins. A sole candidate has no rival and
        // wins at once.
        for (const auto* candidate : accepting) {
            bool best = true;
            for (const auto* other : accepting)
                if (other != candidate && !MoreSpecific(*candidate, *other)) best = false;
            if (best) {
                chosen = candidate;
                break;
            }
        }
        // Several accepted but none beat all the others. When none accepted at all, the case falls
        // to ThrowNoMember below.
        if (!chosen && accepting.size() > 1) throw Engine::AmbiguousMatchException();
    }
    if (!chosen) ThrowNoMember();
    return chosen->create(paramValues);
}

void ReflectionUtils::SetPropertyValue(Engine::SystemObject* obj, std::string_view propertyName,
                                       const Engine::Value& value) {
    if (!obj) ThrowNoMember();
    const Engine::Property* p = Engine::TypeOf(*obj).FindProperty(propertyName);
    if (!p) ThrowNoMember();
    // A property without a setter exists but cannot be written, so it raises a different exception
    // from a missing one.
    if (!p->set) throw Engine::ArgumentException("Property set method not found.");
    p->set(obj, value);
}

Engine::Value ReflectionUtils::GetPropertyValue(Engine::SystemObject* obj,
                                                std::string_view propertyName) {
    if (!obj) ThrowNoMember();
    const Engine::Property* p = Engine::TypeOf(*obj).FindProperty(propertyName);
    if (!p) ThrowNoMember();
    return p->get(obj);
}

// ---- ReflectionExtensions ----

void ReflectionExtensions::StoreMember(Engine::SystemObject* obj, std::string_view propertyName,
                                       Engine::Value value) {
    if (!obj) return;
    const Engine::Type& type = Engine::TypeOf(*obj);
    const Engine::Type* declared = nullptr;
    const std::function<void(Engine::SystemObject*, const Engine::Value&)>* set = nullptr;
    // Fields are searched first, so a field hides a property of the same name. set points at the
    // setter inside the type's own record, so the function object is not copied.
    if (const Engine::Field* f = type.FindField(propertyName)) {
        declared = f->type;
        set = &f->set;
    } else if (const Engine::Property* p = type.FindProperty(propertyName)) {
        if (!p->set) throw Engine::ArgumentException("Property set method not found.");
        declared = p->type;
        set = &p->set;
    } else {
        // An unknown name is ignored, whereas SetPropertyValue throws for it.
        return;
    }
    // A null skips conversion and reaches the setter as null. A value that cannot be converted to
    // the declared type is passed on as it came.
    if (!value.IsNull())
        if (auto converted = ConvertToType(value, *declared)) value = std::move(*converted);
    (*set)(obj, value);
}

void ReflectionExtensions::Invoke(Engine::SystemObject* obj, std::string_view methodName,
                                  const Engine::ValueList& list) {
    if (!obj) return;
    if (const Engine::Operation* op = Engine::TypeOf(*obj).FindOperation(methodName)) {
        // The operation is given this copy, so the caller's list stays as it was whatever happens
        // to the arguments.
        Engine::ValueList copy = list;
        op->call(obj, copy);
    }
}

void ReflectionExtensions::InvokeStatic(const Engine::Type& type, std::string_view methodName,
                                        const Engine::ValueList& list) {
    if (const Engine::Operation* op = type.FindOperation(methodName, true)) {
        Engine::ValueList copy = list;
        // There is no instance for a static operation, so null takes the object's place.
        op->call(nullptr, copy);
    }
}

// ---- SystemType ----

void SystemType::ConvertLegacyNamespace() {
    static constexpr std::string_view legacy = "Quarlo";
    static constexpr std::string_view current = "Tavrix";
    // Replaces the old name wherever it occurs, not only at the start. The search resumes behind
    // the inserted text: both names have six characters, so a hit at 0 continues at 6.
    for (std::size_t at = FullName.find(legacy); at != std::string::npos;
         at = FullName.find(legacy, at + current.size()))
        FullName.replace(at, legacy.size(), current);
}

void SystemType::OnAfterDeserialize() {
    // An empty or single-space name means no type was chosen; type then keeps the value it had.
    if (FullName.empty() || FullName == " ") return;
    // Must run before the lookup, which would otherwise search under the old name. An unknown name
    // leaves type null, and SerializableValue::Get then returns an empty value.
    ConvertLegacyNamespace();
    type = ReflectionUtils::FindType(FullName);
}

// ---- SerializableValue ----

void SerializableValue::Set(const Engine::Value& v) {
    if (v.IsNull())
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    // Only the text is stored. The type field is not touched, so it has to match the value for Get
    // to read it back.
    value = v.ToString();
}

namespace {
// Wraps the conversion so that failure becomes nullopt and a partly written n is never returned.
template <class N>
std::optional<Engine::Value> Converted(const Engine::Value& v) {
    N n{};
    if (!ChangeType<N>(v, n)) return std::nullopt;
    return Engine::Value(n);
}
}  // namespace

// Matches the exact type by address. nullopt means either a type not listed here or a failed
// conversion; Get separates the two by trying again with zero.
std::optional<Engine::Value> ConvertToType(const Engine::Value& v, const Engine::Type& t) {
    if (&t == &Engine::TypeOf<std::string>()) return Converted<std::string>(v);
    if (&t == &Engine::TypeOf<bool>()) return Converted<bool>(v);
    if (&t == &Engine::TypeOf<std::int8_t>()) return Converted<std::int8_t>(v);
    if (&t == &Engine::TypeOf<std::uint8_t>()) return Converted<std::uint8_t>(v);
    if (&t == &Engine::TypeOf<std::int16_t>()) return Converted<std::int16_t>(v);
    if (&t == &Engine::TypeOf<std::uint16_t>()) return Converted<std::uint16_t>(v);
    if (&t == &Engine::TypeOf<std::int32_t>()) return Converted<std::int32_t>(v);
    if (&t == &Engine::TypeOf<std::uint32_t>()) return Converted<std::uint32_t>(v);
    if (&t == &Engine::TypeOf<std::int64_t>()) return Converted<std::int64_t>(v);
    if (&t == &Engine::TypeOf<std::uint64_t>()) return Converted<std::uint64_t>(v);
    if (&t == &Engine::TypeOf<float>()) return Converted<float>(v);
    if (&t == &Engine::TypeOf<double>()) return Converted<double>(v);
    return std::nullopt;
}

Engine::Value SerializableValue::Get() const {
    const Engine::Type* t = type.type;
    if (!t) return {};
    // A text type gives the text itself; numbers are read back in the
    // current culture, the way Set wrote them.
    if (t == &Engine::TypeOf<std::string>()) return Engine::Value(value);
    // For int32 the text "42" gives 42, while "abc" does not convert and goes on to the zero value
    // below.
    if (auto converted = ConvertToType(Engine::Value(value), *t)) return *converted;
    // Enumerations are no general conversion: their zero value.
    if (t->IsEnum()) return Engine::Value(std::int64_t{0});
    // A scalar text that does not convert gives the type's zero value.
    if (auto zero = ConvertToType(Engine::Value(std::int32_t{0}), *t)) return *zero;
    // Reached by types that ConvertToType does not know, for which the zero attempt gives nothing
    // either.
    return {};
}

// ---- platform query ----

GeneralPlatform GeneralPlatform_VirtualMethods::Map(RunningPlatform platform) noexcept {
    // Without a default label, a compiler with switch warnings enabled can report an enumerator
    // that has no case.
    switch (platform) {
        case RunningPlatform::MacEditor:
        case RunningPlatform::MacPlayer:
        case RunningPlatform::WindowsPlayer:
        case RunningPlatform::WindowsEditor:
        case RunningPlatform::LinuxPlayer:
        case RunningPlatform::WindowsStoreX86:
        case RunningPlatform::WindowsStoreX64:
        case RunningPlatform::WindowsStoreArm:
            return GeneralPlatform::Standalone;
        case RunningPlatform::IPhonePlayer:
        case RunningPlatform::AppleTvPlayer:
            return GeneralPlatform::iOS;
        case RunningPlatform::AndroidPlayer:
            return GeneralPlatform::Android;
        case RunningPlatform::WebGLPlayer:
            return GeneralPlatform::WebGL;
        case RunningPlatform::PlayStation4:
            return GeneralPlatform::Playstation;
        case RunningPlatform::XboxOne:
            return GeneralPlatform::Xbox;
        case RunningPlatform::LinuxEditor:
        case RunningPlatform::Other:
            break;
    }
    // Also the answer for a value outside the named enumerators.
    return GeneralPlatform::Unknown;
}

// Tries to install the editor implementation, then forwards the question to it.
GeneralPlatform GeneralPlatform_VirtualMethods::GetActivePlatform_Editor() {
    // Keeps this object alive should it be the one replaced below.
    auto keepAlive = GeneralPlatformUtils::virtualMethods();
    ProvideEditorImplementation();
    // Taken as a reference to the shared slot, so it shows what the call above installed.
    auto& current = GeneralPlatformUtils::virtualMethods();
    // If this object is still installed, forwarding would call this same method without end, so
    // the runtime answer is given instead.
    if (!current || current.get() == this) {
        Engine::Debug::LogError("Wrong call of GetActivePlatform_Editor");
        return GetActivePlatform_Runtime();
    }
    return current->GetActivePlatform_Editor();
}

void GeneralPlatform_VirtualMethods::ProvideEditorImplementation() {
    auto& current = GeneralPlatformUtils::virtualMethods();
    if (current) {
        const auto& installed = *current;
        // Compares the runtime type, so an installed derived implementation is kept; only an empty
        // slot or the plain base class is replaced.
        if (typeid(installed) != typeid(GeneralPlatform_VirtualMethods)) return;
    }
    const Engine::Type* editor =
        ReflectionUtils::FindType("Tavrix.GeneralPlatform_VirtualMethodsForEditor");
    if (!editor) {
        Engine::Debug::LogError("No Tavrix.GeneralPlatform_VirtualMethodsForEditor class found.");
        // Leaves the slot as it was, so a base object already there keeps answering.
        return;
    }
    std::shared_ptr<Engine::SystemObject> made;
    for (const auto& c : editor->Constructors())
        if (c.parameters.empty()) made = c.create({});
    // The slot is overwritten even when the result is null, which happens if there is no
    // parameterless constructor or the object is of another class. Code that reads the slot
    // therefore tests it first.
    current = std::dynamic_pointer_cast<GeneralPlatform_VirtualMethods>(made);
    if (!current) Engine::Debug::LogError("GeneralPlatformUtils.virtualMethods is null");
}

// Returns the slot itself: assigning through the reference changes the implementation for every
// later caller, while copying the pointer only shares ownership.
std::shared_ptr<GeneralPlatform_VirtualMethods>& GeneralPlatformUtils::virtualMethods() {
    static std::shared_ptr<GeneralPlatform_VirtualMethods> methods =
        std::make_shared<GeneralPlatform_VirtualMethods>();
    return methods;
}

GeneralPlatform GeneralPlatformUtils::GetActivePlatform() {
    // A copy, so the object stays alive through the call even if the slot is replaced meanwhile.
    auto methods = virtualMethods();
    // With an empty slot the static mapping still gives an answer, since it needs no object.
    if (!methods)
        return GeneralPlatform_VirtualMethods::Map(
            GeneralPlatform_VirtualMethods::CurrentRunningPlatform);
    return methods->GetActivePlatform_Runtime();
}

}  // namespace Tavrix
