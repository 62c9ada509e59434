#pragma once
// Developer widgets: the device's orientation as the system reports it,
// and a dropdown that opens any of the game's popups by name.

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/components_provider.h"

namespace Tavrix {
class Popup;
class PopupFactory;
class PopupManager;
}  // namespace Tavrix

namespace Charadix {

// Every frame: the name of the system's current orientation ("FaceUp",
// "FaceDown", "Portrait", ...).
class UIGyroPosition : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Text> textField;

  protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

// The forced-update popup gets the store page as its choice, as the
// loading state gives it.
class PopupDebugDropdown : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Button> showButton;
    Engine::Ref<Engine::Button> hideButton;
    Engine::Ref<Engine::Dropdown> dropdown;
    std::vector<std::string> selectionList;
    int currentSelection = 0;
    Engine::Ref<Tavrix::PopupManager> popupManager;
    Engine::Ref<Tavrix::PopupFactory> popupFactory;
    Engine::Ref<Tavrix::Popup> currentPopup;

    // Every popup name of the game's list, in the list's order.
    static std::vector<std::string> PopupNames();

    void OnDropdownChange(int index) { currentSelection = index; }
    // Opens the selected popup, without a parent; it becomes the current one.
    void OnClickShow();
    // Closes the current popup; nothing when there is none.
    void OnClickHide();

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The hide button shows exactly while a popup opened here lives.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Charadix
