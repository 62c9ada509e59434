#pragma once
// The menu panels built in the look: the bottom cards with their panel and
// contents (credits with the version, the language switcher, legal with
// its links, the help button and the sale-of-information switch), the
// click blocker that fades in behind an open card, the advertising
// choices, the archive drawer, a special event's tile with its slot, and
// the campaign popup queue.
//
// The main menu's entry points: the footer section builds the bottom cards
// (BuildBottomCardPanel) and hands them the animation layer above the menu
// and the blocker (UIBottomCardPanel::Init); the menu screen builds the
// queue (BuildCampaignPopupQueue) once the popup factory is registered.
// The others are for the developers' tools: no game screen holds them yet.

#include <memory>

#include "engine/scene/rect_transform.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Engine {
class Camera;
}

namespace Charadix {

class BeckonPopupManager;
class ComponentsProvider;
class EventConfigItem;
class UIAdsInformationPanel;
class UIArchiveDrawer;
class UIBottomCardPanel;
class UIDrawer;
class UIEventContainer;
class UIEventIcon;

namespace MenuPanels {

// The width of a bottom card and of the contents it opens (fits the menu's
// narrowest, portrait canvas of 720 units with its margins).
inline constexpr float kCardWidth = 656;
inline constexpr float kCardHeight = 112;
inline constexpr float kContentHeight = 1000;

// The three cards stacked under a rect of their size, made under `parent`;
// the panel registers itself in the registry when it wakes. The content
// templates are made (inactive) under `templates`, or under the panel.
UIBottomCardPanel* BuildBottomCardPanel(Engine::Transform* parent, ComponentsProvider* provider,
                                        Engine::Transform* templates = nullptr,
                                        Engine::Camera* uiCamera = nullptr);
// A full-screen blocker over `parent` that fades in (its in part) and out,
// inactive until a card opens. Init on the panel lets a click on it close
// the open card.
Tavrix::TweenBase* BuildClickBlocker(Engine::Transform* parent);
// A full-screen rect over `parent` in which an open card moves.
Engine::RectTransform* BuildAnimationLayer(Engine::Transform* parent);

// The advertising choices card (Init hides it until it is shown).
UIAdsInformationPanel* BuildAdsInformationPanel(Engine::Transform* parent, ComponentsProvider* provider);
// The archive drawer at the bottom of `parent`, hidden.
UIArchiveDrawer* BuildArchiveDrawer(Engine::Transform* parent);
// The plain drawer, alike but untitled, its tweens placed by the builder.
UIDrawer* BuildDrawer(Engine::Transform* parent);
// A special event's tile in its slot.
UIEventIcon* BuildEventTile(Engine::Transform* parent, ComponentsProvider* provider,
                            std::shared_ptr<EventConfigItem> event, UIEventContainer** container = nullptr);
// The campaign popup queue, on its own object under `parent`.
BeckonPopupManager* BuildCampaignPopupQueue(Engine::Transform* parent, ComponentsProvider* provider);

}  // namespace MenuPanels
}  // namespace Charadix
