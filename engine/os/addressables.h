#pragma once
// Images loaded by asset address, as the phone's engine loaded a flag by
// its locale code. An address becomes a location through the resolver the
// game installs (for instance the content server's folder of flags), and a
// location is loaded by the loader: by default an https address (or http
// to this machine) through the process's web client (WebRequests), or a
// relative path inside the packaged assets; a layer above may put in its
// own loader, such as the content's image cache. Every load answers once,
// on the main thread, in a later frame: the texture, or null (logged).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/system/texture2d.h"

namespace Engine {

class Addressables {
  public:
    Addressables() = delete;

    using Done = Delegate<void(std::shared_ptr<Texture2D>)>;
    using Resolver = std::function<std::string(const std::string& address)>;
    using Loader = Delegate<void(const std::string& location, Done done)>;

    static void LoadTextureAsync(const std::string& address, Done done);

    // Null: the address is the location.
    static void SetResolver(Resolver resolver);
    // Null: the web client and the packaged assets.
    static void SetLoader(Loader loader);
    static void ResetForTests();
};

}  // namespace Engine
