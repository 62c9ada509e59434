/*
 * Makes objects of registered types; the overload taking a name looks the type up and passes it
 * on, so an unknown name gives null while an unmatched argument count throws.
 */
#include "engine/core/activator.h"

namespace Engine::Activator {

std::shared_ptr<SystemObject> CreateInstance(const Type& type, const ValueList& args) {
    // Only the count is compared; the arguments' types play no part in the choice.
    for (const Constructor& c : type.Constructors())
        if (c.parameters.size() == args.size()) return c.create(args);
    throw MissingMethodException("Constructor on type '" + type.FullName() + "' not found.");
}

std::shared_ptr<SystemObject> CreateInstance(std::string_view fullName, const ValueList& args) {
    const Type* type = TypeRegistry::Instance().Find(fullName);
    if (!type) return nullptr;
    return CreateInstance(*type, args);
}

}  // namespace Engine::Activator
