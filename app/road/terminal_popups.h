#pragma once
// The popups of a start-up without a screen: a popup manager and factory
// whose popups move in and out at once, and a yes/no popup answered on the
// terminal. The deck loading asks its "NoInternetPopup" through them, as
// it would on a screen.

#include <cstdio>
#include <functional>
#include <istream>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/object.h"
#include "framework/presentation/popups/popup.h"
#include "game/common/yes_no_popup.h"

namespace Tavrix {
class GameComponents;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix
namespace Engine {
class SceneObject;
}

namespace Charadix::Road {

// Asks `question` on `out` ("... Retry or quit?") and reads the answer from
// `in`: retry, r, yes or y for retry; quit, q, no or n for quit (any case).
// Anything else asks again; the end of input is quit. A `preset` answer (the
// command line's) is taken without reading. Says the choice; true for retry.
bool AskRetryOrQuit(const std::string& question, const std::string& preset, std::istream& in,
                    std::FILE* out);

// Asks its question once it is on screen, through `ask` (true for yes),
// closes itself as its buttons would, then raises onChosen with the answer.
class TerminalYesNoPopup final : public Tavrix::Popup, public IYesNoPopup {
  public:
    using Ask = std::function<bool()>;
    Ask ask;

    Engine::CallbackList<bool>& onChosen() override { return chosen_; }

  protected:
    void Update() override;

  private:
    Engine::NotCloned<Engine::CallbackList<bool>> chosen_;
    bool asked_ = false;
};

// Makes the manager, the factory and the "NoInternetPopup" template (a
// TerminalYesNoPopup asking with `askRetry`), and registers the manager
// and the factory in `components` until it goes.
class TerminalPopups {
  public:
    TerminalPopups(Tavrix::GameComponents& components, TerminalYesNoPopup::Ask askRetry);
    ~TerminalPopups();
    TerminalPopups(const TerminalPopups&) = delete;
    TerminalPopups& operator=(const TerminalPopups&) = delete;

    // NullReferenceException once the scene destroyed it.
    Tavrix::PopupManager& manager();

  private:
    Tavrix::GameComponents& components_;
    // The scene owns them; a scene that went first leaves these empty.
    Engine::Ref<Engine::SceneObject> host_;
    Engine::Ref<Engine::SceneObject> layer_;
    Engine::Ref<Engine::SceneObject> template_;
    Engine::Ref<Tavrix::PopupManager> manager_;
    Engine::Ref<Tavrix::PopupFactory> factory_;
};

}  // namespace Charadix::Road
