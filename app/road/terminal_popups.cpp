#include "app/road/terminal_popups.h"

#include <memory>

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
        container->SetActive(true);
        onComplete();
    }
    void MoveOut(Engine::SceneObject* container, OnComplete onComplete) override {
        container->SetActive(false);
        onComplete();
    }
    void Cancel(Engine::SceneObject*) override {}
};

}  // namespace

// Asked from the frame after it is shown, not from within the manager's
// move: the answer may close it, quit, or open the next popup.
void TerminalYesNoPopup::Update() {
    if (asked_ || popupState() != Tavrix::PopupState::Showed) return;
    asked_ = true;
    const bool yes = ask ? ask() : false;
    if (yes ? closeOnYes : closeOnNo) Close();
    chosen_.Raise(yes);
}

TerminalPopups::TerminalPopups(Tavrix::GameComponents& components, TerminalYesNoPopup::Ask askRetry)
    : components_(components) {
    host_ = Engine::SceneObject::Create("Terminal Popups");
    layer_ = Engine::SceneObject::Create("Popups Layer");
    manager_ = host_->AddComponent<Tavrix::PopupManager>();
    manager_->popupsLayer = layer_;
    manager_->popupTweenProvider = std::make_shared<InstantPopupMover>();
    factory_ = host_->AddComponent<Tavrix::PopupFactory>();
    template_ = Engine::SceneObject::Create(PopupList::NoInternetPopup);
    template_->AddComponent<TerminalYesNoPopup>()->ask = std::move(askRetry);
    template_->SetActive(false);
    factory_->Register(PopupList::NoInternetPopup, template_);
    manager_->Initialize();
    factory_->Initialize(manager_);
    components_.Register(manager_);
    components_.Register(factory_);
}

TerminalPopups::~TerminalPopups() {
    components_.Unregister(factory_);
    components_.Unregister(manager_);
    Engine::Object::DestroyImmediate(template_);
    Engine::Object::DestroyImmediate(host_);
    Engine::Object::DestroyImmediate(layer_);
}

}  // namespace Charadix::Road
