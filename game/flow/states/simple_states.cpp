/*
 * Runs the waits of the application flow: a state registers its listener or starts its request on
 * entry, and the answer performs the transition that the flow has put in the state's public field.
 * The answer may come inside the entry itself or frames later. Listeners are dropped when the
 * answer comes and again on exit, so a state left early hears nothing more. The login state also
 * polls, because its event may have passed before it listened.
 */
#include "game/flow/states/simple_states.h"

#include "engine/core/errors.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/common/ccpa_util.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/flow/views/view_manager.h"
#include "platform/handlers/vantor_app_event_handler.h"
#include "platform/sdk/vantor_sdk.h"

namespace Charadix {

namespace {

// Used in the initialiser lists, so a missing registry throws while the state is being built and
// no method has to check the pointer again.
Tavrix::GameComponents* Required(Tavrix::GameComponents* gameComponents) {
    if (!gameComponents) throw Engine::ArgumentNullException("gameComponents");
    return gameComponents;
}

// A transition left null is skipped, and the state then stays active.
void Perform(Tavrix::Transition* transition) {
    if (transition) transition->Perform();
}

}  // namespace

// --- "start" ---

InitState::InitState(Tavrix::StateMachine* machine, std::string stateName,
                     Tavrix::GameComponents* gameComponents)
    : State(machine, std::move(stateName)), gameComponents_(Required(gameComponents)) {}

void InitState::OnEnter() {
    State::OnEnter();
    auto& dispatcher = gameComponents_->Get<Tavrix::EventDispatcher>();
    // Listening comes before the announcement below, so a splash that completes inside that
    // dispatch is still heard.
    splashComplete_.Listen(dispatcher, SplashScreenEvent::SPLASH_SCREEN_COMPLETE,
                           Tavrix::EventListener(this, &InitState::OnSplashScreenComplete));
    Tavrix::EventDispatcherExtensions::Dispatch(dispatcher, SplashScreenEvent::SPLASH_SCREEN_STARTED);
}

void InitState::OnSplashScreenComplete(Tavrix::Event&) {
    // Dropped before the transition is performed, so a second completion event cannot perform it
    // again.
    splashComplete_.Drop();
    Perform(onInitComplete);
}

void InitState::OnExit() {
    splashComplete_.Drop();
    State::OnExit();
}

// --- "firstLaunch" ---

FirstLaunchState::FirstLaunchState(Tavrix::StateMachine* machine,
                                   Tavrix::GameComponents* components)
    : State(machine, "firstLaunch"), components_(Required(components)) {}

void FirstLaunchState::OnEnter() {
    State::OnEnter();
    // The listener is in place before the view with the play button is loaded, so no click can
    // come too early.
    playClicked_.Listen(components_->Get<Tavrix::EventDispatcher>(), InitEvent::PLAY_CLICKED,
                        Tavrix::EventListener(this, &FirstLaunchState::OnPlayClicked));
    components_->Get<SimpleViewManager>().LoadView(StateViewList::INIT_LOADER);
    components_->Get<UIInitLoader>().SetForFirstLaunch();
}

void FirstLaunchState::OnPlayClicked(Tavrix::Event&) {
    playClicked_.Drop();
    auto& localData = components_->Get<CharadixLocalData>();
    // The notice is marked as shown only where it applies. Elsewhere the flag stays as it was, so
    // the notice can still come up on a later run where it does apply.
    if (CCPAUtil::IsCCPAValid()) localData.SetInitialCCPAShown(true);
    // Play on the notice allows the sale of personal information, and the
    // choice counts as announced: the loading sends nothing for it.
    localData.SetSellInfo(true);
    // Set after the choice itself and before the transition, so the loading state finds both
    // values stored when it is entered.
    localData.SetSellInfoReported(true);
    Perform(onPlay);
}

void FirstLaunchState::OnExit() {
    playClicked_.Drop();
    State::OnExit();
}

// --- "login" ---

LoginState::LoginState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents)
    : State(machine, "login"), gameComponents_(Required(gameComponents)) {}

// The handler is optional: with none registered the player counts as not signed in, and the state
// goes on asking.
bool LoginState::SignedIn() const {
    const auto* handler = gameComponents_->TryGet<VantorAppEventHandler>();
    return handler && handler->HasProfile();
}

void LoginState::OnEnter() {
    State::OnEnter();
    loginCompleted_.Listen(gameComponents_->Get<Tavrix::EventDispatcher>(),
                           LoginEvent::LOGIN_COMPLETED,
                           Tavrix::EventListener(this, &LoginState::OnLoginCompleted));
    // Each entry starts a full interval, whatever an earlier stay left in the counter.
    sinceAsked_ = 0;
    if (SignedIn()) {
        Complete();
        return;
    }
    VantorSdk::CheckUserAuth();
}

void LoginState::OnUpdate() {
    State::OnUpdate();
    // The listener doubles as the mark that the state is still waiting. Once Complete has dropped
    // it, no later update asks the platform or performs the transition again.
    if (!loginCompleted_.listening()) return;
    // Unscaled time keeps the checks coming when the game's time scale is zero. With frames of 0.5
    // seconds the sum reaches 2.0 on the fourth update, which checks and starts again from zero.
    sinceAsked_ += Engine::Time::unscaledDeltaTime();
    if (sinceAsked_ < RECHECK_SECONDS) return;
    sinceAsked_ = 0;
    if (SignedIn())
        Complete();
    else
        VantorSdk::CheckUserAuth();
}

void LoginState::OnLoginCompleted(Tavrix::Event&) { Complete(); }

// Reached from the entry, from an update or from the event. Dropping the listener first means that
// whichever comes first is the one that counts.
void LoginState::Complete() {
    loginCompleted_.Drop();
    Perform(onLoginPerformed);
}

void LoginState::OnExit() {
    loginCompleted_.Drop();
    State::OnExit();
}

// --- a view ---

InitializeViewState::InitializeViewState(Tavrix::StateMachine* machine, std::string stateName,
                                         std::string viewName,
                                         Tavrix::GameComponents* gameComponents)
    : State(machine, std::move(stateName)),
      gameComponents_(Required(gameComponents)),
      viewName_(std::move(viewName)) {
    // The member is tested because the parameter has been moved from. The registry is checked
    // earlier, in the initialiser list, so with both missing the exception names gameComponents.
    if (viewName_.empty()) throw Engine::ArgumentNullException("viewName", "is null or empty");
}

void InitializeViewState::OnFirstEnter() {
    State::OnFirstEnter();
    // Looked up once, on the first entry, and used again by each later one; OnEnter relies on it
    // being set.
    viewManager_ = &gameComponents_->Get<IViewManager>();
}

void InitializeViewState::OnEnter() {
    State::OnEnter();
    // No view is loaded if the state is no longer active after the base class's entry.
    if (!IsActive()) return;
    viewLoadRequest_ = viewManager_->LoadView(viewName_);
    // Kept here while it is waited for: the view manager's request has
    // completed already, so the answer comes inside this call.
    std::shared_ptr<Tavrix::AsyncRequest> request = viewLoadRequest_;
    request->Wait(Tavrix::AsyncRequest::Callback(this, &InitializeViewState::OnViewLoaded));
}

void InitializeViewState::OnViewLoaded(Tavrix::AsyncRequest& request) {
    // Takes an answer only from the request now waited for. OnExit empties the field before
    // disposing, so an answer caused by the disposal fails this test.
    if (&request != viewLoadRequest_.get()) return;
    // Cleared before the transition, so the exit it leads to finds no pending request to dispose.
    viewLoadRequest_.reset();
    if (request.IsSucceed()) {
        Perform(onComplete);
        return;
    }
    throw Engine::InvalidOperationException(request.FailDescription());
}

void InitializeViewState::OnExit() {
    // Forgotten before it is disposed, so its answer is not taken for a failure.
    if (std::shared_ptr<Tavrix::AsyncRequest> pending = std::move(viewLoadRequest_))
        pending->Dispose();
    State::OnExit();
}

// --- "applicationExit" ---

ApplicationExitState::ApplicationExitState(Tavrix::StateMachine* machine)
    : State(machine, "applicationExit") {}

void ApplicationExitState::OnEnter() {
    State::OnEnter();
    // Quits only if the state is still active after the base class's entry.
    if (IsActive()) Engine::Application::Quit();
}

}  // namespace Charadix
