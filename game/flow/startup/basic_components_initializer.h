#pragma once
// Fills a new service registry with the basic services, in a fixed order,
// each only when the registry has no service of its type yet, so a scene
// may register its own first:
//    1 SessionData                  8 LogToFile (errors, asserts, exceptions)
//    2 StateMachineTicker           9 EngagementManager
//    3 AdvancedTextureUpdated      10 CustomDeckDataManager
//    4 the engine's logger         11 RemoteConfigCachingManager
//    5 the scrambled data store    12 DeepLinkActionManager
//      and CharadixLocalData over it   (given row 7's dispatcher)
//    6 GameData, its initial decks 13 AssetDownloadingManager
//    7 the "app" EventDispatcher
// The scene singletons (2, 3) and the process's download cache (13) are
// owned where they live; every other service made here is kept by the
// StartupServices the caller hands in, which must outlive the registry's
// use of them. A second call on the same registry makes nothing.

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/system_object.h"

namespace Tavrix {
class GameComponents;
}

namespace Charadix {

// Keeps the plain services the start-up made, for as long as the
// application runs.
class StartupServices {
  public:
    template <class T>
    T* Keep(std::shared_ptr<T> service) {
        T* raw = service.get();
        kept_.push_back(std::move(service));
        return raw;
    }
    std::size_t size() const noexcept { return kept_.size(); }

  private:
    std::vector<std::shared_ptr<void>> kept_;
};

// The engine's default logger as a registry component.
class EngineLogger final : public Engine::SystemObject, public Engine::ILogger {
  public:
    void Log(Engine::LogType type, std::string_view message,
             const Engine::Object* context = nullptr) override {
        Engine::DefaultLogger().Log(type, message, context);
    }
};

class BasicComponentsInitializer {
  public:
    BasicComponentsInitializer() = delete;

    static void Initialize(Tavrix::GameComponents& gameComponents, StartupServices& keep);
};

}  // namespace Charadix
