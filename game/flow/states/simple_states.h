#pragma once
// The application flow's simple states: the splash ("start"), the
// first-launch notice ("firstLaunch"), signing in ("login"), showing a view
// ("initmainmenu") and quitting ("applicationExit"). Each moves on only by
// performing its own transition, and a state that waits for an event stops
// listening as soon as the event has arrived, so a late duplicate finds no
// one.

#include <memory>
#include <string>

#include "framework/services/commands/async_request.h"
#include "framework/services/registry/game_components.h"
#include "framework/services/state/state_machine.h"
#include "game/flow/states/state_listener.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class IViewManager;

// "start": announces the splash and goes on when it has played.
class InitState : public Tavrix::State {
  public:
    // ArgumentNullException naming "gameComponents" for none.
    InitState(Tavrix::StateMachine* machine, std::string stateName,
              Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onInitComplete = nullptr;

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnSplashScreenComplete(Tavrix::Event& event);

    Tavrix::GameComponents* gameComponents_;
    StateListener splashComplete_;
};

// "firstLaunch": the notice with its play button; play stores the privacy
// choices the notice stands for and goes on.
class FirstLaunchState : public Tavrix::State {
  public:
    FirstLaunchState(Tavrix::StateMachine* machine, Tavrix::GameComponents* components);

    Tavrix::Transition* onPlay = nullptr;

  protected:
    void OnEnter() override;
    void OnExit() override;

  private:
    void OnPlayClicked(Tavrix::Event& event);

    Tavrix::GameComponents* components_;
    StateListener playClicked_;
};

// "login": goes on once the platform has a signed-in player. The platform
// announces a player once, and possibly before this state listens, so a
// player signed in already lets it go on at once, and while none is it
// asks the platform again every RECHECK_SECONDS.
class LoginState : public Tavrix::State {
  public:
    static constexpr float RECHECK_SECONDS = 2.0f;

    LoginState(Tavrix::StateMachine* machine, Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onLoginPerformed = nullptr;

  protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

  private:
    void OnLoginCompleted(Tavrix::Event& event);
    bool SignedIn() const;
    void Complete();

    Tavrix::GameComponents* gameComponents_;
    StateListener loginCompleted_;
    float sinceAsked_ = 0;
};

// Shows a view on each entry and goes on once it is shown ("initmainmenu",
// with the view "MainMenu").
class InitializeViewState : public Tavrix::State {
  public:
    // ArgumentNullException naming "viewName" ("is null or empty") for an
    // empty name, naming "gameComponents" for no registry.
    InitializeViewState(Tavrix::StateMachine* machine, std::string stateName,
                        std::string viewName, Tavrix::GameComponents* gameComponents);

    Tavrix::Transition* onComplete = nullptr;

    const std::string& viewName() const noexcept { return viewName_; }
    const std::shared_ptr<Tavrix::AsyncRequest>& viewLoadRequest() const noexcept {
        return viewLoadRequest_;
    }

  protected:
    void OnFirstEnter() override;
    void OnEnter() override;
    void OnExit() override;

  private:
    // A failed load raises InvalidOperationException with the view
    // manager's text; the flow stays here.
    void OnViewLoaded(Tavrix::AsyncRequest& request);

    Tavrix::GameComponents* gameComponents_;
    IViewManager* viewManager_ = nullptr;
    std::string viewName_;
    std::shared_ptr<Tavrix::AsyncRequest> viewLoadRequest_;
};

// "applicationExit": quits.
class ApplicationExitState : public Tavrix::State {
  public:
    explicit ApplicationExitState(Tavrix::StateMachine* machine);

  protected:
    void OnEnter() override;
};

}  // namespace Charadix
