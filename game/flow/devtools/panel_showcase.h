#pragma once
// Developer widgets for the menu's parts that no game screen holds yet: a
// dropdown that shows one of those panels over the game and closes it
// again, and a button that sends a sample campaign message through the
// engagement service to the menu's campaign popup queue.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/telemetry/engagement.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/menu/panels/top_bar_unsafe_area_fitter.h"
#include "platform/devtools/debug_tools.h"

namespace Tavrix {
class Event;
class EventDispatcher;
}  // namespace Tavrix

namespace Charadix {

class BeckonPopupManager;
class GameData;
class PromotionPopup;
class UIDrawer;

// The panels by name; Show builds the selected one on the stage (a layer
// over the game), Hide takes it away: a drawer sinks first, then goes.
// The event tile raises its events on a dispatcher of its own, logged
// there, so a tap on it leaves the menu's state alone (its deck box is a
// stand-in no deck hub knows).
class PanelDebugDropdown : public Engine::Behaviour {
  public:
    static constexpr const char* ArchiveDrawer = "ArchiveDrawer";
    static constexpr const char* Drawer = "Drawer";
    static constexpr const char* EventTile = "EventTile";
    static constexpr const char* AdsInformationPanel = "AdsInformationPanel";
    static constexpr const char* TopBarUnsafeAreaFitter = "TopBarUnsafeAreaFitter";
    static constexpr const char* kLogTag = "[Panels Debug] ";

    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Button> showButton;
    Engine::Ref<Engine::Button> hideButton;
    Engine::Ref<Engine::Dropdown> dropdown;
    // Where the panels are built: a full-screen layer.
    Engine::Ref<Engine::RectTransform> stage;
    std::vector<std::string> selectionList;
    int currentSelection = 0;
    // What is shown now, and its drawer when it is one.
    Engine::Ref<Engine::SceneObject> current;
    Engine::Ref<UIDrawer> currentDrawer;

    static std::vector<std::string> PanelNames();

    void OnDropdownChange(int index) { currentSelection = index; }
    // Takes away what was shown at once, then builds and shows the selected panel.
    void OnClickShow();
    void OnClickHide();
    // The dispatcher the showcased event tile raises its events on.
    Tavrix::EventDispatcher* showcaseDispatcher() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The hide button shows exactly while a panel shown here lives; a
    // drawer that came to rest hidden goes.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::SceneObject* Build(const std::string& name);
    void OnShowcaseEvent(Tavrix::Event& event);
};

// The safe area the showcased top bar is laid out in: the screen's, and
// when the screen has no unsafe strip, one of a sixteenth of its height
// at the top, as a notch would leave. It keeps its own rect on that area.
class ShowcaseSafeArea : public SafeAreaComponent {
  public:
    // Drawn over the strip above the area, when set.
    Engine::Ref<Engine::RectTransform> notch;

    Engine::Rect safeArea() const override;

  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void RemapReferences(const Engine::CloneMap& map) override {
        SafeAreaComponent::RemapReferences(map);
        notch = map.Remap(notch);
    }

  private:
    void Fit();
};

// Sends a sample campaign message (SampleMessage) to the menu's campaign
// popup queue through the engagement service, first attaching the queue's
// listener to the service when another or none is. The queue shows the
// popup once its images came and the menu asks; when it has already shown
// one (it then no longer hears the menu) it is asked on the menu's behalf,
// by a routine of the queue's own, once the popup is ready and no other
// popup is up.
class CampaignMessageDebugButton : public DebugButton {
  public:
    static constexpr const char* kSampleName = "DeveloperSample";
    static constexpr const char* kLogTag = "[Campaign Debug] ";

    Engine::Ref<ComponentsProvider> componentProvider;

    // A message of an active campaign with a portrait format of three
    // buttons: the flyer and OK scroll to the catalogue's first deck (none
    // without decks: they close it too), cancel closes it.
    static Engine::Telemetry::EngagementMessagePtr SampleMessage(GameData* gameData);

    void SendSampleMessage();

  protected:
    void OnClick() override { SendSampleMessage(); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Charadix
