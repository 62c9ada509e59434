#pragma once
// The common root of every object the registry, the dispatcher and the
// reflection helpers hand around: plain services, events, and the scene's
// objects alike. Being polymorphic is what makes "compatible with T" a
// dynamic_cast from one known static type. Interfaces stay plain abstract
// classes (not derived from this root), so an implementer has exactly one
// root subobject and interface pointers cross-cast to it.
//
// It is a ValueObject, so any such object can also sit in an untyped Value
// slot, as it could in the original's object-typed containers.

#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace Engine {

// A hash of an object's identity: stable for the object's life, the same for
// every call, independent of the object's contents.
std::int32_t IdentityHash(const void* object) noexcept;

class SystemObject : public ValueObject {
  public:
    SystemObject() = default;
    SystemObject(const SystemObject&) = default;
    SystemObject& operator=(const SystemObject&) = default;
    ~SystemObject() override = default;

    // The full name of the object's runtime class, unless a subclass says more.
    std::string ToString() const override;
    std::int32_t GetHashCode() const noexcept { return IdentityHash(this); }
};

}  // namespace Engine
