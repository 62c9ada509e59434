/*
 * Builds the whole application flow in its constructor: first the states, then the transitions
 * between them, each handed to the state that performs it. The registry is checked and the stored
 * flags are read before anything is built, because they decide whether the first-launch state
 * exists. After construction the states drive the flow themselves through the transition fields
 * set here.
 */
#include "game/flow/states/single_scene_application_flow.h"

#include "engine/core/errors.h"
#include "game/common/ccpa_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/views/view_manager.h"

namespace Charadix {

namespace {

Tavrix::GameComponents& Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return *gameComponents;
}

}  // namespace

// True while no first-launch flag is stored, or where the privacy notice applies and has not been
// shown. A returning player with the flag stored still gets the state if the notice applies and is
// unshown.
bool SingleSceneApplicationFlow::ShowsFirstLaunch(Tavrix::GameComponents& gameComponents) {
    auto& localData = gameComponents.Get<CharadixLocalData>();
    return !localData.IsFirstLaunchSet() ||
           (CCPAUtil::IsCCPAValid() && !localData.IsInitialCCPAShown());
}

SingleSceneApplicationFlow::SingleSceneApplicationFlow(Tavrix::GameComponents* gameComponents) {
    Tavrix::GameComponents& registry = Required(gameComponents);
    // Read once, so building the state and wiring it below rest on the same answer.
    const bool firstLaunch = ShowsFirstLaunch(registry);

    // The order of these calls matters: the machine enters the first state made. All of them come
    // before the transitions, which need both of their ends.
    start = &MakeState<InitState>("start", &registry);
    if (firstLaunch) firstLaunchState = &MakeState<FirstLaunchState>(&registry);
    loading = &MakeState<LoadingStateClass>(&registry);
    login = &MakeState<LoginState>(&registry);
    mainmenu = &MakeState<MainMenuStateClass>(&registry);
    applicationexit = &MakeState<ApplicationExitState>();
    initmainmenu =
        &MakeState<InitializeViewState>("initmainmenu", StateViewList::MAIN_MENU, &registry);
    gameplay = &MakeState<GameplayStateClass>(&registry);

    loadingToLogin = &loading->MakeTransition(login);
    loading->onLoadingComplete = loadingToLogin;
    loginToMainMenu = &login->MakeTransition(mainmenu);
    login->onLoginPerformed = loginToMainMenu;
    initMainMenuToMainMenu = &initmainmenu->MakeTransition(mainmenu);
    initmainmenu->onComplete = initMainMenuToMainMenu;
    gameplayToInitMainMenu = &gameplay->MakeTransition(initmainmenu);
    gameplay->onGoToMainMenu = gameplayToInitMainMenu;
    mainMenuToGameplay = &mainmenu->MakeTransition(gameplay);
    mainmenu->onGoToGameplay = mainMenuToGameplay;
    mainMenuToApplicationExit = &mainmenu->MakeTransition(applicationexit);
    mainmenu->onApplicationExit = mainMenuToApplicationExit;
    // The start state gets exactly one way on. On the branch not taken, the transition fields stay
    // null.
    if (firstLaunchState) {
        startToFirstLaunch = &start->MakeTransition(firstLaunchState);
        start->onInitComplete = startToFirstLaunch;
        firstLaunchToLoading = &firstLaunchState->MakeTransition(loading);
        firstLaunchState->onPlay = firstLaunchToLoading;
    } else {
        startToLoading = &start->MakeTransition(loading);
        start->onInitComplete = startToLoading;
    }
}

}  // namespace Charadix
