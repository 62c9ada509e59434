#pragma once
// A type's key: its full name with "." between namespaces and "+" before a
// nested class ("Tavrix.GameComponents", "Tavrix.Outer+Inner"). Derived once
// here from the demangled name; a nested class (which the demangled name
// cannot tell from a namespace) or any other exception is registered with
// SetTypeName, normally through the type registry's one-line registration.

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The full name of a type; thread-safe.
std::string FullTypeName(const std::type_info& type);
std::string FullTypeName(std::type_index type);
// The last component of the full name ("GameComponents", "Inner").
std::string ShortTypeName(const std::type_info& type);
// The demangled C++ name ("Tavrix::GameComponents").
std::string DemangledName(const std::type_info& type);

// Overrides the derived key of a type. Call before the name is first used
// in a message, normally during static registration.
void SetTypeName(std::type_index type, std::string fullName);

template <class T>
std::string TypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string TypeName(const T& object) {
    return FullTypeName(typeid(object));
}

}  // namespace Engine
