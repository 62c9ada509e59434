/*
 * Lets the game's no-internet popup be answered on a terminal. TerminalPopups builds a popup
 * manager and factory, registers both with the game's components and puts a TerminalYesNoPopup
 * under the name the game asks for. Once shown, that popup gets its answer from the callback
 * TerminalPopups was given and raises it to its listeners. AskRetryOrQuit is the text dialogue
 * itself: it blocks on its input stream until an answer is understood or the input ends.
 */
#include "app/road/terminal_popups.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "game/common/popup_list.h"

namespace Charadix::Road {
namespace {

// Nothing to slide on a terminal: a popup is there, or gone, at once.
class InstantPopupMover final : public Tavrix::IPopupTweenProvider {
  public:
    void Initialize() override {}
    void Cleanup() override {}
    void MoveIn(Engine::SceneObject* container, OnComplete onComplete) override {
        // The container has its final state before the completion runs, which happens within this
        // same call.
        container->SetActive(true);
        onComplete();
    }
    void MoveOut(Engine::SceneObject* container, OnComplete onComplete) override {
        container->SetActive(false);
        onComplete();
    }
    // No move is left under way once MoveIn or MoveOut returns, so there is nothing to stop.
    void Cancel(Engine::SceneObject*) override {}
};

// "retry" or "quit" for an answer that means one of them, else empty.
std::string Understood(std::string answer) {
    // A line with CRLF ending keeps its '\r' after getline, so that is trimmed too: " Yes\r"
    // becomes "Yes", then "yes", and means retry.
    const auto first = answer.find_first_not_of(" \t\r");
    const auto last = answer.find_last_not_of(" \t\r");
    // An answer of blanks alone has no first character, and substr would throw on npos.
    answer = first == std::string::npos ? std::string() : answer.substr(first, last - first + 1);
    // tolower is undefined for negative values, which a plain char may hold for bytes beyond
    // ASCII.
    for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (answer == "retry" || answer == "r" || answer == "yes" || answer == "y") return "retry";
    if (answer == "quit" || answer == "q" || answer == "no" || answer == "n") return "quit";
    return {};
}

}  // namespace

bool AskRetryOrQuit(const std::string& question, const std::string& preset, std::istream& in,
                    std::FILE* out) {
    std::fprintf(out, "%s\n", question.c_str());
    std::fflush(out);
    // A preset that is understood answers without reading `in`; an empty or unknown one leads to
    // the prompt.
    std::string choice = Understood(preset);
    while (choice.empty()) {
        std::fputs("retry/quit> ", out);
        std::fflush(out);
        std::string answer;
        // The end of the input counts as quit: further reads would fail as well and the loop would
        // not end.
        if (!std::getline(in, answer)) {
            std::fputs("\n", out);
            choice = "quit";
            break;
        }
        std::fputs("\n", out);
        choice = Understood(answer);
        if (choice.empty())
            std::fprintf(out, "'%s' is neither: answer retry or quit\n", answer.c_str());
    }
    std::fprintf(out, "choice: %s\n", choice.c_str());
    std::fflush(out);
    return choice == "retry";
}

// Asked from the frame after it is shown, not from within the manager's
// move: the answer may close it, quit, or open the next popup.
void TerminalYesNoPopup::Update() {
    if (asked_ || popupState() != Tavrix::PopupState::Showed) return;
    // Set before asking, so a popup that stays open after its answer isn't asked again on the next
    // frame.
    asked_ = true;
    // Without a callback the answer is no.
    const bool yes = ask ? ask() : false;
    // Closing comes before the answer is raised, so a listener that opens another popup runs after
    // this one was told to close.
    if (yes ? closeOnYes : closeOnNo) Close();
    chosen_.Raise(yes);
}

TerminalPopups::TerminalPopups(Tavrix::GameComponents& components, TerminalYesNoPopup::Ask askRetry)
    : components_(components) {
    Engine::SceneObject* host = Engine::SceneObject::Create("Terminal Popups");
    Engine::SceneObject* layer = Engine::SceneObject::Create("Popups Layer");
    auto* manager = host->AddComponent<Tavrix::PopupManager>();
    manager->popupsLayer = layer;
    manager->popupTweenProvider = std::make_shared<InstantPopupMover>();
    auto* factory = host->AddComponent<Tavrix::PopupFactory>();
    Engine::SceneObject* popup = Engine::SceneObject::Create(PopupList::NoInternetPopup);
    popup->AddComponent<TerminalYesNoPopup>()->ask = std::move(askRetry);
    popup->SetActive(false);
    factory->Register(PopupList::NoInternetPopup, popup);
    // The manager needs its layer and mover set before this, and the factory is then given a
    // manager already initialized. Both are registered last, so whoever finds them there finds
    // them ready.
    manager->Initialize();
    factory->Initialize(manager);
    components_.Register(manager);
    components_.Register(factory);
    host_ = host;
    layer_ = layer;
    template_ = popup;
    manager_ = manager;
    factory_ = factory;
}

Tavrix::PopupManager& TerminalPopups::manager() {
    return *manager_;
}

TerminalPopups::~TerminalPopups() {
    // Both leave the registry before their host is destroyed below, so it isn't left pointing at
    // them.
    if (Tavrix::PopupFactory* factory = factory_.get()) components_.Unregister(factory);
    if (Tavrix::PopupManager* manager = manager_.get()) components_.Unregister(manager);
    Engine::Object::DestroyImmediate(template_.get());
    Engine::Object::DestroyImmediate(host_.get());
    Engine::Object::DestroyImmediate(layer_.get());
}

}  // namespace Charadix::Road
