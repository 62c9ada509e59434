#pragma once
// The product's identity, which the engine leaves to the application: every
// executable of app/ sets it before anything asks for a path or a name.

#include "engine/system/application.h"

#ifndef CHARADIX_VERSION
#define CHARADIX_VERSION "0.0.0"
#endif
#ifndef CHARADIX_SOURCE_DIR
#define CHARADIX_SOURCE_DIR "."
#endif

namespace Charadix {

inline Engine::ProductIdentity ProductIdentity() {
    Engine::ProductIdentity identity;
    identity.productName = "Charadix";
    identity.folderName = "charadix";
    identity.bundleIdentifier = "org.charadix.game";
    identity.version = CHARADIX_VERSION;
    identity.sourceContentFolder = CHARADIX_SOURCE_DIR "/content";
    identity.urlScheme = "charadix";
    return identity;
}

inline void SetProductIdentity() {
    Engine::Application::SetProductIdentity(ProductIdentity());
}

}  // namespace Charadix
