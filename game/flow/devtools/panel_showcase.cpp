/*
 * Shows menu panels on a stage and sends a sample campaign message through the menu's popup queue.
 * The panel list turns the chosen name into a built object, keeps a reference to it, and removes
 * it on Hide or before the next Show; drawers first slide out, and Update then clears them away.
 * The event tile talks to a dispatcher of its own, to which the list listens only to log. The safe
 * area shrinks its rect below a real or pretended notch. The campaign button delivers its message
 * as the service would and then follows it with a routine until it leaves the queue.
 */
#include "game/flow/devtools/panel_showcase.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/events/game_events.h"
#include "game/menu/panels/beckon_popup_manager.h"
#include "game/menu/panels/menu_panels.h"
#include "game/menu/panels/ui_ads_information_panel.h"
#include "game/menu/panels/ui_drawer.h"
#include "game/menu/panels/ui_event_icon.h"
#include "game/ui/look/build.h"
#include "game/ui/look/look.h"
#include "game/ui/popups/promotion_popup.h"

namespace Charadix {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Lives as long as the process: a showcased tile unregisters from it when
// it goes, whenever that is.
Tavrix::EventDispatcher& ShowcaseEvents() {
    static Tavrix::EventDispatcher dispatcher{"showcase"};
    return dispatcher;
}

// One table for both registering and unregistering, so the two loops cannot drift apart.
constexpr const char* kTileEvents[] = {SpecialEventEvent::TAPPED, DeepLinkActionEvent::EXECUTE_ACTION,
                                       DeckEvent::DECK_SELECTED};

Tavrix::GameComponents* RegistryOf(const Engine::Ref<ComponentsProvider>& provider) {
    return provider ? provider->components() : nullptr;
}

// The top bar in its safe area, over the stage.
SceneObject* BuildTopBar(RectTransform* stage) {
    RectTransform* area = Look::Node(stage, "Showcase safe area", Vector2(0, 0));
    SceneObject* object = area->sceneObject();
    // Off while it is put together, so that the safe area has its notch before it wakes.
    object->SetActive(false);
    auto* safe = object->AddComponent<ShowcaseSafeArea>();
    RectTransform* bar = Look::Node(area, "Top bar", Vector2(0, 0));
    // The top tenth of the safe area, not of the screen. The content below uses the same anchors
    // but is a sibling of the bar, so stretching the bar does not move the title.
    bar->setAnchorMin(Vector2(0, 0.9f));
    bar->setAnchorMax(Vector2(1, 1));
    bar->setSizeDelta(Vector2(0, 0));
    Engine::Image* fill = bar->sceneObject()->AddComponent<Engine::Image>();
    fill->setColor(Look::Palette::nightRaised);
    fill->setRaycastTarget(false);
    // The bar's content keeps to the safe part: the fitter only stretches its background.
    RectTransform* content = Look::Node(area, "Top bar content", Vector2(0, 0));
    content->setAnchorMin(Vector2(0, 0.9f));
    content->setAnchorMax(Vector2(1, 1));
    content->setSizeDelta(Vector2(0, 0));
    // At the end of the bar, clear of the tools' own button in its corner.
    Look::LookText* title = Look::Label(content, "Title", "Top bar", Look::TypeRole::Heading, Look::Palette::snow,
                                        "en", Vector2(320, 80), Look::Align::End);
    title->setRaycastTarget(false);
    title->SetLeftToRight(true);
    RectTransform* titleRect = title->rectTransform();
    titleRect->setAnchorMin(Vector2(1, 0.5f));
    titleRect->setAnchorMax(Vector2(1, 0.5f));
    titleRect->setPivot(Vector2(1, 0.5f));
    titleRect->setAnchoredPosition(Vector2(-Look::Space::m, 0));
    bar->sceneObject()->AddComponent<TopBarUnsafeAreaFitter>();
    // Where the unsafe strip is: a notch drawn over the top of the screen,
    // which the bar's background reaches under.
    RectTransform* notchRect = Look::Node(area, "Notch", Vector2(120, 0));
    notchRect->setAnchorMin(Vector2(0.5f, 1));
    notchRect->setAnchorMax(Vector2(0.5f, 1));
    // The pivot is the notch's bottom edge and the anchor is the area's top edge, so its height
    // grows upwards, out of the area. It starts at zero and ShowcaseSafeArea::Fit sets it.
    notchRect->setPivot(Vector2(0.5f, 0));
    notchRect->setAnchoredPosition(Vector2(0, 0));
    safe->notch = notchRect;
    Engine::Image* notch = notchRect->sceneObject()->AddComponent<Engine::Image>();
    notch->setColor(Engine::Color(0, 0, 0, 1));
    notch->setRaycastTarget(false);
    object->SetActive(true);
    return object;
}

// Once the queue has shown a popup it hears the menu no more: then it is
// asked here, when the message's popup heads the queue, is ready and no
// other popup is up. Ends when the popup left the queue (shown or dropped).
Engine::Routine AskWhenReady(Engine::Ref<BeckonPopupManager> queue, Engine::Telemetry::EngagementMessagePtr message,
                             Engine::Ref<Tavrix::PopupManager> popups) {
    while (true) {
        co_await Engine::NextFrame();
        BeckonPopupManager* q = queue.get();
        if (!q) co_return;
        // Fetched anew after each wait, since the queue can change between frames. Nothing waits
        // between this search and the last use of the iterator.
        const auto& waiting = q->popupQueue();
        const auto mine = std::find_if(waiting.begin(), waiting.end(), [&message](const Engine::Ref<PromotionPopup>& p) {
            // Compares the message object itself, not its name. Pressing the button twice makes
            // two messages with equal names, and each routine follows its own.
            return p && p->message() == message;
        });
        // This also ends the routine on its first pass if the message never entered the queue.
        if (mine == waiting.end()) co_return;
        // While the queue still listens it is left to itself. A popup further back waits its turn,
        // and one that is not ready gets another look in the next frame.
        if (q->listening() || mine != waiting.begin() || !(*mine)->IsReady()) continue;
        if (popups && popups->CurrentPopup()) continue;
        // The loop goes on afterwards: the next pass either finds the popup gone and ends, or asks
        // again.
        q->CheckPopupQueue();
    }
}

}  // namespace

// --- the panels ---

std::vector<std::string> PanelDebugDropdown::PanelNames() {
    return {ArchiveDrawer, Drawer, EventTile, AdsInformationPanel, TopBarUnsafeAreaFitter};
}

Tavrix::EventDispatcher* PanelDebugDropdown::showcaseDispatcher() const { return &ShowcaseEvents(); }

void PanelDebugDropdown::Awake() {
    selectionList = PanelNames();
    // A stage or dropdown that was set before waking is kept. Otherwise the component's own rect
    // and children are used.
    if (!stage) stage = Engine::ComponentCast<RectTransform>(transform());
    if (!dropdown) dropdown = GetComponentInChildren<Engine::Dropdown>(true);
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(selectionList);
        dropdown->onValueChanged().Add({this, &PanelDebugDropdown::OnDropdownChange});
    }
    if (showButton) showButton->onClick().AddListener({this, &PanelDebugDropdown::OnClickShow});
    if (hideButton) hideButton->onClick().AddListener({this, &PanelDebugDropdown::OnClickHide});
    // The dispatcher outlives this component, so OnDestroy has to take these listeners off again,
    // or an event would reach a destroyed object.
    for (const char* name : kTileEvents)
        ShowcaseEvents().Register(name, Tavrix::EventListener(this, &PanelDebugDropdown::OnShowcaseEvent), 0);
}

void PanelDebugDropdown::OnDestroy() {
    if (dropdown) dropdown->onValueChanged().Remove({this, &PanelDebugDropdown::OnDropdownChange});
    if (showButton) showButton->onClick().RemoveListener({this, &PanelDebugDropdown::OnClickShow});
    if (hideButton) hideButton->onClick().RemoveListener({this, &PanelDebugDropdown::OnClickHide});
    for (const char* name : kTileEvents)
        ShowcaseEvents().Unregister(name, Tavrix::EventListener(this, &PanelDebugDropdown::OnShowcaseEvent));
}

void PanelDebugDropdown::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    showButton = map.Remap(showButton);
    hideButton = map.Remap(hideButton);
    dropdown = map.Remap(dropdown);
    stage = map.Remap(stage);
}

void PanelDebugDropdown::OnShowcaseEvent(Tavrix::Event& event) {
    Engine::Debug::Log(std::string(kLogTag) + "The event tile raised " + event.name());
}

// Returns the topmost object it made, so that destroying that one object removes the whole panel,
// or null for an unknown name. For the two drawers it also sets currentDrawer, which makes Hide
// and Update treat them differently.
SceneObject* PanelDebugDropdown::Build(const std::string& name) {
    RectTransform* on = stage.get();
    if (name == ArchiveDrawer || name == Drawer) {
        UIDrawer* drawer = name == ArchiveDrawer ? MenuPanels::BuildArchiveDrawer(on) : MenuPanels::BuildDrawer(on);
        currentDrawer = drawer;
        // Placed now: the drawer places its tweens again when it starts, the same way.
        drawer->UpdateTweenTargets();
        drawer->SetState(UIDrawer::State::Shown);
        return drawer->sceneObject();
    }
    if (name == EventTile) {
        // A registry of its own over the game's: the tile finds the
        // showcase's dispatcher there, and everything else in the game's.
        Tavrix::GameComponents* game = RegistryOf(componentsProvider);
        // With a game registry the new one is layered over it; without one it stands alone and
        // holds just the dispatcher. It is a local object and is freed when this function returns.
        auto registry = game ? std::make_unique<Tavrix::GameComponents>(game)
                             : std::make_unique<Tavrix::GameComponents>();
        registry->RegisterAs<Tavrix::IEventDispatcher>(&ShowcaseEvents());
        auto* provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
        provider->setComponents(registry.get());
        // A default event is enough to show the tile.
        auto event = std::make_shared<EventConfigItem>();
        UIEventIcon* tile = MenuPanels::BuildEventTile(on, provider, event);
        // The tile took what it needs from the registry when it woke.
        tile->gameComponents = nullptr;
        // The provider still points at the local registry, so it is destroyed at once and not at
        // the end of the frame. Together with the cleared field above, this leaves neither holding
        // the registry when it is freed.
        Engine::Object::DestroyImmediate(provider);
        // The tile sits in a slot object. The slot is centred and returned, so removing it takes
        // the tile along.
        SceneObject* slot = tile->transform()->parent()->sceneObject();
        Engine::ComponentCast<RectTransform>(slot->transform())->setAnchoredPosition(Vector2(0, 0));
        return slot;
    }
    if (name == AdsInformationPanel) {
        UIAdsInformationPanel* panel = MenuPanels::BuildAdsInformationPanel(on, componentsProvider.get());
        // Hides it and sets its switches from what is stored.
        panel->Init();
        panel->sceneObject()->SetActive(true);
        return panel->sceneObject();
    }
    if (name == TopBarUnsafeAreaFitter) return BuildTopBar(on);
    return nullptr;
}

void PanelDebugDropdown::OnClickShow() {
    if (currentSelection < 0 || currentSelection >= static_cast<int>(selectionList.size())) return;
    if (!stage) {
        Engine::Debug::LogWarning("The panels have no stage to show on.", this);
        return;
    }
    // Destroyed at once, so the old and the new panel never share the stage. Pressing Show twice
    // with the same name simply builds that panel afresh.
    if (SceneObject* shown = current.get()) Engine::Object::DestroyImmediate(shown);
    // Cleared before Build, which sets it again only for a drawer. For the other panels it stays
    // null and Hide takes the direct way.
    currentDrawer = nullptr;
    const std::string& name = selectionList[static_cast<std::size_t>(currentSelection)];
    current = Build(name);
    Engine::Debug::Log(std::string(kLogTag) + "Showing " + name);
}

void PanelDebugDropdown::OnClickHide() {
    // A drawer is only asked to hide, so that it can slide out. The reference in current stays
    // set, and the hide button with it, until Update destroys the object.
    if (UIDrawer* drawer = currentDrawer.get()) {
        drawer->SetState(UIDrawer::State::Hidden);
        return;
    }
    if (SceneObject* shown = current.get()) Engine::Object::Destroy(shown);
}

void PanelDebugDropdown::Update() {
    // All three have to hold: hiding was asked for, the state has arrived at Hidden, and the
    // object is switched off. Until then the drawer is left alone to finish its movement.
    if (UIDrawer* drawer = currentDrawer.get())
        if (drawer->requestedState() == UIDrawer::State::Hidden && drawer->currentState() == UIDrawer::State::Hidden &&
            !drawer->sceneObject()->activeSelf()) {
            Engine::Object::Destroy(drawer->sceneObject());
            currentDrawer = nullptr;
        }
    if (!hideButton) return;
    const bool open = static_cast<bool>(current);
    if (hideButton->sceneObject()->activeSelf() != open) hideButton->sceneObject()->SetActive(open);
}

// --- the showcased safe area ---

Engine::Rect ShowcaseSafeArea::safeArea() const {
    // A real inset at the top or bottom is kept as it is. Only when the area spans the full height
    // is a strip cut off the top: 1/16 of the height, at least one pixel. A screen of 720 by 1280
    // gives a strip of 80 and an area 1200 high. That replacement area starts at 0 and takes the
    // full width, so insets at the sides are dropped.
    Engine::Rect area = Engine::Screen::safeArea();
    const float width = float(Engine::Screen::width()), height = float(Engine::Screen::height());
    if (area.y <= 0 && area.y + area.height >= height && height > 0)
        area = Engine::Rect(0, 0, width, height - std::max(1.0f, height / 16));
    return area;
}

void ShowcaseSafeArea::Fit() {
    auto* rect = Engine::ComponentCast<RectTransform>(transform());
    const float width = float(Engine::Screen::width()), height = float(Engine::Screen::height());
    // A window without width or height would lead to a division by zero below.
    if (!rect || width <= 0 || height <= 0) return;
    const Engine::Rect area = safeArea();
    // The area becomes fractions of the screen, and with size and offset at zero the anchors alone
    // define the rect. In the 720 by 1280 case the top anchor is 1200 / 1280 = 0.9375, and the
    // notch takes the remaining 0.0625 of the parent's height: 80 units in a parent 1280 high.
    rect->setAnchorMin(Vector2(area.x / width, area.y / height));
    rect->setAnchorMax(Vector2((area.x + area.width) / width, (area.y + area.height) / height));
    rect->setSizeDelta(Vector2(0, 0));
    rect->setAnchoredPosition(Vector2(0, 0));
    // The notch fills the strip above the area, in the parent's units.
    if (RectTransform* shape = notch.get())
        if (auto* parent = Engine::ComponentCast<RectTransform>(transform()->parent()))
            shape->setSizeDelta(
                Vector2(shape->sizeDelta().x, parent->rect().height * (1 - (area.y + area.height) / height)));
}

// --- the campaign message ---

Engine::Telemetry::EngagementMessagePtr CampaignMessageDebugButton::SampleMessage(GameData* gameData) {
    using namespace Engine::Telemetry;
    // Stays empty without game data or without a deck whose id starts with the prefix. The message
    // is still made then, but its buttons carry no link.
    std::string link;
    if (gameData) {
        // The short form the queue checks: the deck's id after the stem.
        const std::string prefix = BeckonPopupManager::DECK_ID_PREFIX();
        // The first match in the container's own order is taken. If the prefix were "ab.", the id
        // "ab.food" would add "food" to the stem.
        for (const auto& [deckId, deck] : gameData->decks())
            if (deckId.rfind(prefix, 0) == 0) {
                link = std::string(BeckonPopupManager::SCROLL_TO_DECK_PREFIX) + deckId.substr(prefix.size());
                break;
            }
    }
    auto button = [&link](const char* name, bool action) {
        EngagementButton b;
        b.name = name;
        // A button that is not meant to act, or has no link to follow, gets only its name and
        // keeps the default action.
        if (action && !link.empty()) {
            b.actionType = EngagementActionType::Action;
            b.actionText = link;
        }
        return b;
    };
    auto message = std::make_shared<EngagementMessage>();
    message->name = kSampleName;
    message->campaign.id = "developer-sample";
    message->campaign.status = CampaignStatus::Active;
    EngagementFormat portrait;
    portrait.name = std::string(kSampleName) + " portrait";
    portrait.orientation = EngagementOrientation::Portrait;
    // Flyer and OK both lead to the deck, while Cancel carries no link.
    portrait.buttons = {button("Flyer", true), button("OK", true), button("Cancel", false)};
    message->formats.push_back(std::move(portrait));
    return message;
}

void CampaignMessageDebugButton::SendSampleMessage() {
    BeckonPopupManager* queue = Engine::Scene::FindObjectOfType<BeckonPopupManager>();
    if (!queue) {
        Engine::Debug::LogWarning(std::string(kLogTag) + "No campaign popup queue is in the scene.", this);
        return;
    }
    Engine::Telemetry::IEngagementService& service = Engine::Telemetry::Engagement::Service();
    auto* attached = dynamic_cast<InAppMessageListener*>(service.listener().get());
    // Attaches when there is no listener, when it is of another kind, or when it serves a
    // different queue. If it already serves this queue, nothing is attached a second time.
    if (!attached || attached->beckonPopupManager() != queue) queue->AttachListener();
    GameData* gameData = nullptr;
    // Game data and popup manager are both optional: without the first the message has no link,
    // and without the second the routine does not check for an open popup.
    if (Tavrix::GameComponents* registry = RegistryOf(componentProvider)) gameData = registry->TryGet<GameData>();
    Engine::Telemetry::EngagementMessagePtr message = SampleMessage(gameData);
    Tavrix::PopupManager* popups = nullptr;
    if (Tavrix::GameComponents* registry = RegistryOf(componentProvider))
        popups = registry->TryGet<Tavrix::PopupManager>();
    Engine::Debug::Log(std::string(kLogTag) + "Sending the campaign message " + message->name);
    // A recording service triggers the message itself. Any other service is passed over and its
    // listener is called directly; the listener is read again here because AttachListener may have
    // just set it.
    if (Engine::Telemetry::RecordingEngagementService* recording = Engine::Telemetry::Engagement::Recording())
        recording->Trigger(message);
    else if (auto listener = service.listener())
        listener->OnMessageTriggered(message);
    // Runs on the queue and not on this button, whose page is switched off by the same click. It
    // starts after the message was delivered, because it gives up as soon as it cannot find the
    // message in the queue.
    queue->StartCoroutine(AskWhenReady(Engine::Ref<BeckonPopupManager>(queue), message,
                                       Engine::Ref<Tavrix::PopupManager>(popups)));
}

void CampaignMessageDebugButton::RemapReferences(const Engine::CloneMap& map) {
    DebugButton::RemapReferences(map);
    componentProvider = map.Remap(componentProvider);
}

}  // namespace Charadix
