/*
 * Builds the sample's state machine in its constructor: first the states, then the transitions
 * between them. Each content scene is entered through a loading state whose onComplete leads to
 * the state that runs it. The states keep raw pointers to their transitions and perform them to
 * move the flow on.
 */
#include "game/flow/sample/multi_scene_application_flow.h"

#include "engine/core/errors.h"
#include "game/flow/sample/sample_names.h"

namespace Charadix::Sample {

namespace {

// Turns a null registry into an exception before any state is built with it.
Tavrix::GameComponents* Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return gameComponents;
}

}  // namespace

MultiSceneApplicationFlow::MultiSceneApplicationFlow(Tavrix::GameComponents* gameComponents) {
    Tavrix::GameComponents* registry = Required(gameComponents);
    name("MultiSceneApplicationFlow");
    // Each scene-loading state: the loading scene replaces the open ones,
    // the next scene loads beside it; all of the screen's share is the load's.
    auto loading = [&](const char* stateName, const char* loadedScene) {
        // Weights of 1 and 0 give loading 0.95 of the bar and initialising nothing. The machine
        // keeps the state; the pointer returned only refers to it.
        return &MakeState<LoadNextSceneState>(stateName, SampleScenes::Loading, loadedScene, true,
                                              1.0f, 0.0f, registry);
    };
    start = &MakeState<InitState>("start", registry);
    initMainMenu = loading("initmainmenu", SampleScenes::MainMenu);
    initLevelSelector = loading("initlevelselector", SampleScenes::LevelSelector);
    initGameplay = loading("initgameplay", SampleScenes::Gameplay);
    levelSelector = &MakeState<LevelSelectorState>("levelSelector", registry);
    applicationExit = &MakeState<Charadix::ApplicationExitState>();
    mainMenu = &MakeState<MainMenuState>("mainMenu", registry);
    gameplay = &MakeState<GameplayState>("gameplay", registry);

    // A transition needs its target to exist, so the wiring comes after every state is made.
    start->onInitComplete = &start->MakeTransition(initMainMenu);
    mainMenu->onGoToGameplay = &mainMenu->MakeTransition(initLevelSelector);
    mainMenu->onApplicationExit = &mainMenu->MakeTransition(applicationExit);
    // Despite the member's name, this leads to the level selector's loading state; the main menu
    // is reached from there through goToMainMenu.
    gameplay->onGoToMainMenu = &gameplay->MakeTransition(initLevelSelector);
    levelSelector->goToMainMenu = &levelSelector->MakeTransition(initMainMenu);
    levelSelector->goToGameplay = &levelSelector->MakeTransition(initGameplay);
    initMainMenu->onComplete = &initMainMenu->MakeTransition(mainMenu);
    initLevelSelector->onComplete = &initLevelSelector->MakeTransition(levelSelector);
    initGameplay->onComplete = &initGameplay->MakeTransition(gameplay);
    onGameplayWin = &gameplay->MakeTransition(initLevelSelector);
    onGameplayLose = &gameplay->MakeTransition(initLevelSelector);
}

}  // namespace Charadix::Sample
