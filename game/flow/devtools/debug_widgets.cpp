/*
 * Two components that feed developer widgets: one writes the device's orientation into a text
 * every frame, the other opens and closes popups picked by name. The dropdown wires itself up on
 * waking, remembers the chosen index, and on Show turns it into a name for the factory and hands
 * the popup to the manager. A reference to that popup then drives both the Hide click and the hide
 * button's visibility.
 */
#include "game/flow/devtools/debug_widgets.h"

#include "engine/core/log.h"
#include "engine/motion/device_orientation.h"
#include "engine/motion/motion.h"
#include "engine/scene/scene_object.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "game/common/popup_list.h"
#include "game/ui/popups/link_settings.h"
#include "game/ui/popups/ok_popup.h"

namespace Charadix {

void UIGyroPosition::Update() {
    if (textField) textField->setText(std::string(Engine::ToString(Engine::Motion::deviceOrientation())));
}

void UIGyroPosition::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    textField = map.Remap(textField);
}

std::vector<std::string> PopupDebugDropdown::PopupNames() {
    return {PopupList::All.begin(), PopupList::All.end()};
}

void PopupDebugDropdown::Awake() {
    // Without a provider the component stays idle: it fills no list and adds no listeners.
    if (!componentsProvider) return;
    selectionList = PopupNames();
    // Looked up only once. What is registered later is not seen, and Show then logs a warning
    // instead of opening anything.
    if (Tavrix::GameComponents* registry = componentsProvider->components()) {
        popupManager = registry->TryGet<Tavrix::PopupManager>();
        popupFactory = registry->TryGet<Tavrix::PopupFactory>();
    }
    dropdown = GetComponentInChildren<Engine::Dropdown>(true);
    if (dropdown) {
        dropdown->ClearOptions();
        // The options keep the order of selectionList, so the dropdown's index serves for both.
        // The selection starts at 0, so Show works before anything is picked.
        dropdown->AddOptions(selectionList);
        dropdown->onValueChanged().Add({this, &PopupDebugDropdown::OnDropdownChange});
    }
    if (showButton) showButton->onClick().AddListener({this, &PopupDebugDropdown::OnClickShow});
    if (hideButton) hideButton->onClick().AddListener({this, &PopupDebugDropdown::OnClickHide});
}

void PopupDebugDropdown::OnDestroy() {
    if (dropdown) dropdown->onValueChanged().Remove({this, &PopupDebugDropdown::OnDropdownChange});
    if (showButton) showButton->onClick().RemoveListener({this, &PopupDebugDropdown::OnClickShow});
}

void PopupDebugDropdown::OnClickShow() {
    // Also covers an empty list, where even index 0 is out of range.
    if (currentSelection < 0 || currentSelection >= static_cast<int>(selectionList.size())) return;
    if (!popupFactory || !popupManager) {
        Engine::Debug::LogWarning("No popup manager or factory is registered.", this);
        return;
    }
    const std::string& name = selectionList[static_cast<std::size_t>(currentSelection)];
    Tavrix::Popup* popup = nullptr;
    // A popup that cannot be made costs only a warning, and currentPopup keeps its earlier value.
    try {
        popup = popupFactory->Create(name);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("The popup " + name + " could not be made: " + e.what(), this);
        return;
    }
    if (name == PopupList::ForceUpdatePopup)
        if (auto* ok = dynamic_cast<OKPopup*>(popup))
            ok->onChosen = Engine::Delegate<void()>(&PopupActions::ForceUpdate);
    popup->Show(popupManager.get(), nullptr);
    currentPopup = popup;
}

void PopupDebugDropdown::OnClickHide() {
    if (currentPopup) currentPopup->Close();
}

void PopupDebugDropdown::Update() {
    if (!hideButton) return;
    // The reference turns false once the popup is destroyed, however it was closed.
    const bool open = static_cast<bool>(currentPopup);
    if (hideButton->sceneObject()->activeSelf() != open) hideButton->sceneObject()->SetActive(open);
}

void PopupDebugDropdown::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    showButton = map.Remap(showButton);
    hideButton = map.Remap(hideButton);
    dropdown = map.Remap(dropdown);
}

}  // namespace Charadix
