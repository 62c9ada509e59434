#include "framework/presentation/popups/popup.h"

#include "engine/core/activator.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/pools/scene_object_pool.h"
#include "framework/services/registry/application_utils.h"

namespace Tavrix {

const char* PopupStateName(PopupState state) noexcept {
    switch (state) {
        case PopupState::New:
            return "New";
        case PopupState::Queued:
            return "Queued";
        case PopupState::Showing:
            return "Showing";
        case PopupState::Showed:
            return "Showed";
        case PopupState::Hideing:
            return "Hideing";
        case PopupState::Closed:
            return "Closed";
    }
    return "";
}

std::unordered_map<std::string, const Engine::Type*>& Popup::customTweenCache() {
    static std::unordered_map<std::string, const Engine::Type*> cache;
    return cache;
}

PopupManager* Popup::popupManager() const noexcept {
    return popupManager_.value().get();
}
void Popup::setPopupManager(PopupManager* manager) {
    popupManager_ = Engine::Ref<PopupManager>(manager);
}

std::shared_ptr<IPopupTweenProvider> Popup::customTweenProvider() {
    if (customTweenProviderClassName.empty()) return customTweenProvider_.value();
    auto& cache = customTweenCache();
    auto it = cache.find(customTweenProviderClassName);
    if (it == cache.end())
        it = cache
                 .emplace(customTweenProviderClassName,
                          Engine::TypeRegistry::Instance().Find(customTweenProviderClassName))
                 .first;
    if (!it->second) {
        Engine::Debug::LogError("Invalid custom tween provider class name - type doesn't exists.");
        return customTweenProvider_.value();
    }
    std::shared_ptr<Engine::SystemObject> made = Engine::Activator::CreateInstance(*it->second);
    std::shared_ptr<IPopupTweenProvider> provider;
    if (auto* p = dynamic_cast<IPopupTweenProvider*>(made.get()))
        provider = std::shared_ptr<IPopupTweenProvider>(made, p);
    customTweenProvider_ = provider;
    if (!provider)
        Engine::Debug::LogError(
            "Invalid custom tween provider class name - type exists but doesn't implements "
            "IPopupTweenProvider.");
    return provider;
}

void Popup::Show(PopupManager* manager, Popup* parentPopup) {
    if (popupManager()) return;
    setPopupManager(manager);
    AdjustDepth();
    if (manager) manager->ShowPopup(this, parentPopup);
}

void Popup::Close() {
    ignoreInput = true;
    PopupManager* manager = popupManager();
    if (!manager) return;
    setPopupManager(nullptr);
    manager->ClosePopup(this);
}

Popup* Popup::ParentPopup() const {
    PopupManager* manager = popupManager();
    return manager ? manager->GetParentPopup(const_cast<Popup*>(this)) : nullptr;
}

std::vector<Popup*> Popup::GetChildPopups() const {
    PopupManager* manager = popupManager();
    return manager ? manager->GetChildPopups(const_cast<Popup*>(this)) : std::vector<Popup*>{};
}

void Popup::ChangeStateDebug(PopupState newState) const {
    if (newState == popupState_)
        throw Engine::InvalidOperationException("This same state is set more than once.");
}

void Popup::CheckCurrentState(PopupState nextState,
                              std::initializer_list<PopupState> validStates) const {
    for (PopupState s : validStates)
        if (s == popupState_) return;
    throw Engine::InvalidOperationException(std::string("Can't change state to '") +
                                            PopupStateName(nextState) + "' from current '" +
                                            PopupStateName(popupState_) + "'");
}

void Popup::Setup(int /*layer*/) {}

void Popup::OnQueued() {
    ignoreInput = true;
    ChangeState(PopupState::Queued);
    onQueued.Raise(this);
}

void Popup::OnPrepareToShow() {
    ignoreInput = true;
    ChangeState(PopupState::Showing);
    onPrepareToShow.Raise(this);
}

void Popup::OnShowed() {
    ignoreInput = false;
    ChangeState(PopupState::Showed);
    ApplicationUtils::onEscapeButtonClick().Add({this, &Popup::EscapePressed});
    onShowed.Raise(this);
}

void Popup::OnPrepareToHide() {
    ignoreInput = true;
    ChangeState(PopupState::Hideing);
    ApplicationUtils::onEscapeButtonClick().Remove({this, &Popup::EscapePressed});
    onPrepareToHide.Raise(this);
}

void Popup::OnHiden() {
    ChangeState(PopupState::Queued);
    onHiden.Raise(this);
}

void Popup::OnPrepareToClose() {
    onPrepareToClose.Raise(this);
}

void Popup::OnClosed() {
    ResetDepth();
    ChangeState(PopupState::Closed);
    onClosed.Raise(this);
}

void Popup::RemoveSelf() {
    OnClosed();
    Engine::SceneObject* object = sceneObject();
    if (!object) return;
    if (auto* element = object->GetComponent<PoolElement>()) {
        element->ReturnToPool();
        return;
    }
    Engine::Object::Destroy(object);
}

void Popup::AdjustDepth() {
    PopupManager* manager = popupManager();
    if (!manager || !sceneObject()) return;
    auto& remembered = adjustedPanelDepths.value();
    if (!remembered) remembered.emplace();
    for (IPanel* panel : sceneObject()->GetComponentsInChildren<IPanel>(true)) {
        auto it = std::find_if(remembered->begin(), remembered->end(),
                               [panel](const auto& e) { return e.first == panel; });
        if (it == remembered->end())
            it = remembered->insert(remembered->end(), {panel, panel->depth()});
        panel->setDepth(it->second + manager->PopupBaseDepth());
    }
}

void Popup::ResetDepth() {
    auto& remembered = adjustedPanelDepths.value();
    if (!remembered) return;
    for (auto& [panel, depth] : *remembered)
        if (IPanel* live = panel.get()) live->setDepth(depth);
    remembered.reset();
}

void Popup::OnDestroy() {
    ApplicationUtils::onEscapeButtonClick().Remove({this, &Popup::EscapePressed});
    onQueued.Clear();
    onShowed.Clear();
    onHiden.Clear();
    onClosed.Clear();
}

}  // namespace Tavrix
