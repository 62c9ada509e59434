/*
 * Keeps the registry's book-keeping for the header's templates, which turn a component into its
 * root pointer and pass it here. Unnamed and named components live in separate lists, each with a
 * type table that holds both explicit declarations and the answers remembered by TryGet. Declaring
 * first drops destroyed objects, then lists the component, then claims its types one by one.
 * Unregistering takes out the list entry together with the table entries that point to the same
 * object, so a remembered answer can't outlive its registration.
 */
#include "framework/services/registry/game_components.h"

#include <algorithm>

namespace Tavrix {

namespace {
// Gives the name of the object's dynamic type, not of the pointer's class, so messages show the
// concrete component. The pointer is dereferenced and must not be null.
std::string KeyOf(const Engine::SystemObject* component) {
    return Engine::FullTypeName(typeid(*component));
}

void CheckName(std::string_view name) {
    if (name.empty()) throw Engine::ArgumentNullException("name", "is null or empty");
}

// Runs before a type is claimed, so the pointer later stored in the slot is the non-null result of
// the same cast.
void CheckDeclarable(const Engine::SystemObject* component, const Engine::Type* type) {
    if (!type) throw Engine::ArgumentNullException("asTypes");
    if (!type->Cast(component))
        throw Engine::InvalidOperationException(Engine::FormatIndexed(
            "Declared type mismatch. Component '{0}' can't be casted to '{1}'.",
            {KeyOf(component), type->FullName()}));
}
}  // namespace

GameComponents::GameComponents(GameComponents* parent) : parent_(parent) {
    if (!parent) throw Engine::ArgumentNullException("parent");
}

// The flag makes TryGet skip its own tables, and with the parent cleared too, lookups end in null.
// The logger stays set.
void GameComponents::Cleanup() {
    parent_ = nullptr;
    byType_.clear();
    byTypeAndName_.clear();
    components_.clear();
    byName_.clear();
    cleanedUp_ = true;
}

void GameComponents::ThrowNotRooted(const std::type_info& type) {
    throw Engine::ArgumentException(
        "Component '" + Engine::FullTypeName(type) + "' is not an object the registry can hold.",
        "component");
}
void GameComponents::ThrowNullComponent() {
    throw Engine::ArgumentNullException("component");
}

void GameComponents::ThrowNotFound(const Engine::Type& type) {
    throw Engine::NullReferenceException(Engine::FormatIndexed(
        "Can't find component of type '{0}'. Component is required.", {type.FullName()}));
}
void GameComponents::ThrowNotFound(const Engine::Type& type, std::string_view name) {
    throw Engine::NullReferenceException(Engine::FormatIndexed(
        "Can't find component of type '{0}' and name '{1}'. Component is required.",
        {type.FullName(), name}));
}

void GameComponents::Log(std::string_view format, std::initializer_list<Engine::Value> args) {
    if (logger_) logger_->LogFormat(Engine::LogType::Log, format, args);
}

// TryGet relies on this before it scans again: emplace doesn't overwrite, so a dead entry left
// under the key would keep the new answer from being remembered. A name whose list becomes empty
// keeps its key.
void GameComponents::ForgetDestroyed() {
    auto gone = [](const Held& h) { return h.gone(); };
    std::erase_if(components_, gone);
    for (auto& [name, list] : byName_) std::erase_if(list, gone);
    std::erase_if(byType_, [](const auto& entry) { return entry.second.held.gone(); });
    for (auto& [type, table] : byTypeAndName_)
        std::erase_if(table, [](const auto& entry) { return entry.second.held.gone(); });
}

void GameComponents::RegisterRoot(Engine::SystemObject* component) {
    components_.emplace_back(component);
    if (logger_) Log("{0} Registered new game component: '{1}'.", {Tag, KeyOf(component)});
}

void GameComponents::DeclareRoot(Engine::SystemObject* component, const TypeList& asTypes) {
    ForgetDestroyed();  // a destroyed object's declarations collide with nothing
    RegisterRoot(component);
    for (const Engine::Type* type : asTypes) {
        CheckDeclarable(component, type);
        auto it = byType_.find(type);
        if (it != byType_.end())
            throw Engine::ArgumentException(Engine::FormatIndexed(
                "Can't register component '{0}' for type '{1}', other component currently provide "
                "implementation "
                "for this type ('{2}') - implementation collision.",
                {KeyOf(component), type->FullName(), KeyOf(it->second.held.object)}));
        // The cast pointer can differ from the component's address under multiple inheritance.
        // TryGet casts this void pointer straight back to the key's type, so it must be stored
        // already adjusted.
        byType_.emplace(type, Slot{Held(component), type->Cast(component)});
        if (logger_)
            Log("{0} Registered game component '{1}' for type '{2}'.",
                {Tag, KeyOf(component), type->FullName()});
    }
}

// Removes one list entry, the earliest, but every type entry of the object. A later lookup of such
// a type scans the list again and may settle on another compatible component.
void GameComponents::UnregisterRoot(Engine::SystemObject* component) {
    if (!component) return;
    const Held held(component);
    auto it = std::find(components_.begin(), components_.end(), held);
    if (it != components_.end()) components_.erase(it);
    std::erase_if(byType_, [&](const auto& entry) { return entry.second.held == held; });
}

// Answers without remembering anything, unlike TryGet. The scan is needed because a plainly
// registered component has no type entry until a lookup finds it.
bool GameComponents::IsTypeRegistered(const Engine::Type& type) const {
    if (auto it = byType_.find(&type); it != byType_.end() && !it->second.held.gone()) return true;
    for (const Held& c : components_)
        if (!c.gone() && type.Cast(c.object)) return true;
    return parent_ && parent_->IsTypeRegistered(type);
}

// Named components go only into this space, so lookups without a name don't see them. Several
// components may share a name; they keep their registration order, and a lookup takes the first
// compatible one.
void GameComponents::RegisterNamedRoot(Engine::SystemObject* component, std::string_view name) {
    CheckName(name);
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(std::string(name), std::vector<Held>{}).first;
    it->second.emplace_back(component);
    if (logger_)
        Log("{0} Registered new game component: '{1}' for name '{2}'.",
            {Tag, KeyOf(component), name});
}

void GameComponents::DeclareNamedRoot(Engine::SystemObject* component, std::string_view name,
                                      const TypeList& asTypes) {
    ForgetDestroyed();
    RegisterNamedRoot(component, name);
    for (const Engine::Type* type : asTypes) {
        CheckDeclarable(component, type);
        auto& table = byTypeAndName_[type];
        // Collisions are judged per type and name: the same type may be declared again under
        // another name.
        auto it = table.find(name);
        if (it != table.end())
            throw Engine::ArgumentException(Engine::FormatIndexed(
                "Can't register component '{0}' for type '{1}' and name '{2}', other component "
                "currently ({3}) "
                "provide implementation for this type and name.",
                {KeyOf(component), type->FullName(), name, KeyOf(it->second.held.object)}));
        table.emplace(std::string(name), Slot{Held(component), type->Cast(component)});
        if (logger_)
            Log("{0} Registered game component '{1}' for type '{2}' and name '{3}'.",
                {Tag, KeyOf(component), type->FullName(), name});
    }
}

void GameComponents::UnregisterNamedRoot(Engine::SystemObject* component, std::string_view name) {
    CheckName(name);
    auto list = byName_.find(name);
    if (list == byName_.end()) return;
    const Held held(component);
    auto it = std::find(list->second.begin(), list->second.end(), held);
    if (it == list->second.end()) return;
    list->second.erase(it);
    for (auto& [type, table] : byTypeAndName_)
        std::erase_if(table, [&](const auto& entry) { return entry.second.held == held; });
}

}  // namespace Tavrix
