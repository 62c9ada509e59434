#pragma once
// Objects made from a class name (tween providers named in settings, for
// instance). Only classes registered with ENGINE_REGISTER_TYPE and at least
// one .Constructor<...>() can be made, so a name that came from data picks
// only what the code registered; nothing is loaded from data.

#include <memory>
#include <string_view>

#include "engine/core/type_registry.h"

namespace Engine::Activator {

// A new object of the class, made with its first registered constructor
// taking as many parameters as there are arguments (converted as calls by
// name convert them). MissingMethodException "Constructor on type '<full
// name>' not found." when none does; an error raised by the constructor
// comes out wrapped in TargetInvocationException.
std::shared_ptr<SystemObject> CreateInstance(const Type& type, const ValueList& args = {});

// The same for the registered class of that full name ("Tavrix.SomeProvider");
// null when no class of that name is registered.
std::shared_ptr<SystemObject> CreateInstance(std::string_view fullName, const ValueList& args = {});

// As above, viewed as T; null when the class is not registered or is no T.
template <class T>
std::shared_ptr<T> CreateInstanceAs(std::string_view fullName, const ValueList& args = {}) {
    auto made = CreateInstance(fullName, args);
    if (!made) return nullptr;
    void* p = TypeOf<T>().Cast(made.get());
    if (!p) return nullptr;
    return std::shared_ptr<T>(made, static_cast<T*>(p));
}

}  // namespace Engine::Activator
