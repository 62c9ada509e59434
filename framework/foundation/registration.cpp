#include "framework/foundation/registration.h"

#include "engine/core/type_registry.h"
#include "framework/foundation/diagnostics/reflection_utils.h"

namespace Tavrix {

void RegisterFoundation() {
    // Each line is a static of this function: it runs on the first call only.
    ENGINE_REGISTER_TYPE(Tavrix::StatObject, Engine::SystemObject).Constructor<>();
    ENGINE_REGISTER_TYPE(Tavrix::GeneralPlatform_VirtualMethods, Engine::SystemObject)
        .Constructor<>();
    ENGINE_REGISTER_ENUM(Tavrix::GeneralPlatform, Any, Unknown, Android, iOS, Standalone, WebPlayer,
                         WebGL, Playstation, Xbox, Tizen, Nintendo, Other);
}

}  // namespace Tavrix
