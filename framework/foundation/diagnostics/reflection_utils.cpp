#include "framework/foundation/diagnostics/reflection_utils.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

ENGINE_REGISTER_TYPE(Tavrix::StatObject, Engine::SystemObject).Constructor<>();
ENGINE_REGISTER_TYPE(Tavrix::GeneralPlatform_VirtualMethods, Engine::SystemObject).Constructor<>();
ENGINE_REGISTER_ENUM(Tavrix::GeneralPlatform, Any, Unknown, Android, iOS, Standalone, WebPlayer,
                     WebGL, Playstation, Xbox, Tizen, Nintendo, Other);

namespace Tavrix {

namespace {
[[noreturn]] void ThrowNoMember() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}
}  // namespace

// ---- ReflectionUtils ----

std::size_t ReflectionUtils::CachedCount() {
    static const std::size_t count = Engine::TypeRegistry::Instance().RegisteredCount();
    return count;
}

const Engine::Type* ReflectionUtils::FindType(std::string_view typeName) {
    return Engine::TypeRegistry::Instance().Find(typeName, CachedCount());
}

const Engine::Type* ReflectionUtils::FindTypeNotCached(std::string_view typeName) {
    return Engine::TypeRegistry::Instance().Find(typeName);
}

SubTypeSequence ReflectionUtils::SubTypes(const Engine::Type& baseType) {
    return {&baseType, CachedCount()};
}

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

void ReflectionUtils::CallMethod(Engine::SystemObject* obj, std::string_view methodName,
                                 const Engine::ValueList& parameters) {
    if (!obj) ThrowNoMember();
    const Engine::Operation* op = Engine::TypeOf(*obj).FindOperation(methodName);
    if (!op) ThrowNoMember();
    op->call(obj, parameters);
}

std::shared_ptr<Engine::SystemObject> ReflectionUtils::Construct(
    const Engine::Type& type, const std::vector<const Engine::Type*>& paramTypes,
    const Engine::ValueList& paramValues) {
    const Engine::Constructor* chosen = nullptr;
    for (const auto& c : type.Constructors())
        if (c.parameters == paramTypes) chosen = &c;
    if (!chosen) {
        for (const auto& c : type.Constructors()) {
            if (c.parameters.size() == paramTypes.size()) {
                chosen = &c;
                break;
            }
        }
    }
    if (!chosen) ThrowNoMember();
    return chosen->create(paramValues);
}

// ---- ReflectionExtensions ----

void ReflectionExtensions::Invoke(Engine::SystemObject* obj, std::string_view methodName,
                                  const Engine::ValueList& list) {
    if (!obj) return;
    if (const Engine::Operation* op = Engine::TypeOf(*obj).FindOperation(methodName)) {
        Engine::ValueList copy = list;
        op->call(obj, copy);
    }
}

void ReflectionExtensions::InvokeStatic(const Engine::Type& type, std::string_view methodName,
                                        const Engine::ValueList& list) {
    if (const Engine::Operation* op = type.FindOperation(methodName, true)) {
        Engine::ValueList copy = list;
        op->call(nullptr, copy);
    }
}

// ---- SystemType ----

void SystemType::ConvertLegacyNamespace() {
    static constexpr std::string_view legacy = "Quarlo";
    static constexpr std::string_view current = "Tavrix";
    for (std::size_t at = FullName.find(legacy); at != std::string::npos;
         at = FullName.find(legacy, at + current.size()))
        FullName.replace(at, legacy.size(), current);
}

void SystemType::OnAfterDeserialize() {
    if (FullName.empty() || FullName == " ") return;
    ConvertLegacyNamespace();
    type = ReflectionUtils::FindType(FullName);
}

// ---- SerializableValue ----

void SerializableValue::Set(const Engine::Value& v) {
    if (v.IsNull())
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    value = v.ToString();
}

namespace {
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N n{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return n;
}

template <class N>
Engine::Value NumberOrZero(std::string_view text) {
    auto n = ParseNumber<N>(text);
    return Engine::Value(n ? *n : N{});
}
}  // namespace

Engine::Value SerializableValue::Get() const {
    const Engine::Type* t = type.type;
    if (!t) return {};
    if (t == &Engine::TypeOf<std::string>()) return Engine::Value(value);
    if (t == &Engine::TypeOf<bool>()) {
        std::string lower;
        for (char c : value)
            if (c != ' ')
                lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        return Engine::Value(lower == "true");
    }
    if (t == &Engine::TypeOf<std::int8_t>()) return NumberOrZero<std::int8_t>(value);
    if (t == &Engine::TypeOf<std::uint8_t>()) return NumberOrZero<std::uint8_t>(value);
    if (t == &Engine::TypeOf<std::int16_t>()) return NumberOrZero<std::int16_t>(value);
    if (t == &Engine::TypeOf<std::uint16_t>()) return NumberOrZero<std::uint16_t>(value);
    if (t == &Engine::TypeOf<std::int32_t>()) return NumberOrZero<std::int32_t>(value);
    if (t == &Engine::TypeOf<std::uint32_t>()) return NumberOrZero<std::uint32_t>(value);
    if (t == &Engine::TypeOf<std::int64_t>()) return NumberOrZero<std::int64_t>(value);
    if (t == &Engine::TypeOf<std::uint64_t>()) return NumberOrZero<std::uint64_t>(value);
    if (t == &Engine::TypeOf<float>()) return NumberOrZero<float>(value);
    if (t == &Engine::TypeOf<double>()) return NumberOrZero<double>(value);
    // Enumerations are no general conversion: their zero value.
    if (t->IsEnum()) return Engine::Value(std::int64_t{0});
    return {};
}

// ---- platform query ----

GeneralPlatform GeneralPlatform_VirtualMethods::Map(RunningPlatform platform) noexcept {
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
    return GeneralPlatform::Unknown;
}

GeneralPlatform GeneralPlatform_VirtualMethods::GetActivePlatform_Editor() {
    // Keeps this object alive should it be the one replaced below.
    auto keepAlive = GeneralPlatformUtils::virtualMethods();
    ProvideEditorImplementation();
    auto& current = GeneralPlatformUtils::virtualMethods();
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
        if (typeid(installed) != typeid(GeneralPlatform_VirtualMethods)) return;
    }
    const Engine::Type* editor =
        ReflectionUtils::FindType("Tavrix.GeneralPlatform_VirtualMethodsForEditor");
    if (!editor) {
        Engine::Debug::LogError("No Tavrix.GeneralPlatform_VirtualMethodsForEditor class found.");
        return;
    }
    std::shared_ptr<Engine::SystemObject> made;
    for (const auto& c : editor->Constructors())
        if (c.parameters.empty()) made = c.create({});
    current = std::dynamic_pointer_cast<GeneralPlatform_VirtualMethods>(made);
    if (!current) Engine::Debug::LogError("GeneralPlatformUtils.virtualMethods is null");
}

std::shared_ptr<GeneralPlatform_VirtualMethods>& GeneralPlatformUtils::virtualMethods() {
    static std::shared_ptr<GeneralPlatform_VirtualMethods> methods =
        std::make_shared<GeneralPlatform_VirtualMethods>();
    return methods;
}

GeneralPlatform GeneralPlatformUtils::GetActivePlatform() {
    auto methods = virtualMethods();
    if (!methods)
        return GeneralPlatform_VirtualMethods::Map(
            GeneralPlatform_VirtualMethods::CurrentRunningPlatform);
    return methods->GetActivePlatform_Runtime();
}

}  // namespace Tavrix
