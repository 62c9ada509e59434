#pragma once
// The sample flow's scene-loading state: it opens the loading scene in
// place of the open ones, loads the next scene beside it over frames,
// runs the loaded scene's initializer, keeps the loading scene up for at
// least `minLoadingTime`, then closes it and goes on. The loading screen
// shows the load's share of the progress, then the initialisation's, then
// the wait's last twentieth up to 1. While the loading scene is up its
// audio listener is the one heard.

#include <string>

#include "engine/core/lifetime.h"
#include "engine/scene/object.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/sample/scene_loading.h"

namespace Charadix::Sample {

class LoadNextSceneState : public Tavrix::State, public Engine::Lifetime {
  public:
    static constexpr float kNextSceneDelay = 0.1f;

    // ArgumentNullException naming "gameComponents" for no registry. The
    // weights split the screen's first 0.95 between loading and
    // initialising.
    LoadNextSceneState(Tavrix::StateMachine* machine, std::string stateName,
                       std::string loadingSceneName, std::string loadedSceneName,
                       bool loadAdditevly, float loadWeight, float initWeight,
                       Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onComplete = nullptr;

    std::string loadingSceneName;
    std::string loadedSceneName;
    bool loadAdditevly = true;
    float minLoadingTime = 2;
    float loadTimeStart = 0;
    Tavrix::GameComponents* gameComponents = nullptr;
    Engine::Ref<Engine::SceneObject> loadingObject;
    bool loadingComplete = false;
    bool initializationComplete = false;
    bool initializationStarted = false;
    bool audioListenersFixed = false;
    Engine::Ref<LoadingProgressScreen> loadingScreen;
    float sceneLoadingProgressFactor = 0.9f;
    float initProgressFactor = 0.05f;

  protected:
    void OnEnter() override;
    void OnUpdate() override;

    // Finds the screen the progress goes to: the registry's.
    virtual void FindLoadingScreen();
    void LoadNextScene();
    void OnLoadProgress(float progress);
    void OnLoadCompleted();
    // Each audio listener of the open scenes is enabled exactly when its
    // scene being the active one is `useLoadingScene`.
    static void UseLoadingSceneListeners(bool useLoadingScene);

  private:
    void Show(float progress);
    void OnInitProgress(float progress);
};

}  // namespace Charadix::Sample
