#pragma once
// Switching between the named views of the screen: child objects of which
// exactly one is shown. A view is found by its object's name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "framework/services/commands/async_request.h"

namespace Charadix {

// The names of the application's views.
struct StateViewList {
    static constexpr const char* INIT_LOADER = "InitLoader";
    static constexpr const char* MAIN_MENU = "MainMenu";
};

class IViewManager {
  public:
    virtual ~IViewManager() = default;
    virtual std::shared_ptr<Tavrix::AsyncRequest> LoadView(std::string_view name) = 0;
};

class SimpleViewManager : public Engine::Behaviour, public IViewManager {
  public:
    // Scene-set: the loader shown before any view (optional) and the views.
    Engine::Ref<Engine::SceneObject> loader;
    std::vector<Engine::Ref<Engine::SceneObject>> views;

    // Once: hides the loader and every view.
    void Initialize();
    // Shows the first view of that name (exact) and hides the one shown
    // before; the request has completed by the time it is returned. A name
    // no view carries fails it with "Invalid view name: '<name>'." and
    // changes nothing.
    std::shared_ptr<Tavrix::AsyncRequest> LoadView(std::string_view name) override;

    bool isInitialized() const noexcept { return isInitialized_; }
    Engine::SceneObject* currentView() const noexcept { return currentView_.get(); }

  protected:
    void Awake() override { Initialize(); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::NotCloned<bool> isInitialized_ = false;
    Engine::NotCloned<Engine::Ref<Engine::SceneObject>> currentView_;
};

}  // namespace Charadix
