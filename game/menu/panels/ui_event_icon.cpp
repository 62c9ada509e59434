/*
 * Decides what a tap on an event tile leads to, and keeps the tile and its deck box in step with
 * the deck hub. A tap is announced through the dispatcher first, then either the event's link ends
 * the matter or currentState picks between showing and hiding the deck box. The way back comes
 * from the hub: its deselect event switches the box off when it concerns this tile's deck. The
 * slot part remembers its tile and can adopt it as a child.
 */
#include "game/menu/panels/ui_event_icon.h"

#include "engine/scene/scene_object.h"
#include "framework/foundation/scene/scene_components.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/config/event_config.h"
#include "game/content/events/game_events.h"
#include "game/content/sound/sound_id.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;

void UIEventIcon::Awake() {
    if (Tavrix::GameComponents* registry = gameComponents ? gameComponents->components() : nullptr) {
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
    }
    // The details must be set before Awake runs: without a deck at this point the tile does not
    // register, and OnDeckDeselected is not called for it.
    if (eventDetails && eventDetails->deckData && eventDispatcher_.value()) {
        eventDispatcher_.value()->Register(DeckEvent::DECK_DESELECTED,
                                           Tavrix::EventListener(this, &UIEventIcon::OnDeckDeselected), 0);
        listening_ = true;
    }
}

void UIEventIcon::OnDestroy() {
    // The flag pairs this with the registration in Awake, so a tile that did not register has
    // nothing to take back.
    if (listening_ && eventDispatcher_.value())
        eventDispatcher_.value()->Unregister(DeckEvent::DECK_DESELECTED,
                                             Tavrix::EventListener(this, &UIEventIcon::OnDeckDeselected));
    listening_ = false;
}

void UIEventIcon::RemapReferences(const Engine::CloneMap& map) {
    banner = map.Remap(banner);
    customHeader = map.Remap(customHeader);
    moveContainer = map.Remap(moveContainer);
    deckContainer = map.Remap(deckContainer);
    eventContainer_ = map.Remap(eventContainer_);
    showDeckTween = map.Remap(showDeckTween);
    deckIconTemplate = map.Remap(deckIconTemplate);
    bundleSection = map.Remap(bundleSection);
}

void UIEventIcon::OnDeckDeselected(Tavrix::Event& event) {
    auto* deck = dynamic_cast<DeckEvent*>(&event);
    if (!deck || !eventDetails) return;
    UIDeckIcon* icon = deck->deckIcon().get();
    // The event may concern another tile's deck, so the deck data is compared before the box is
    // hidden.
    if (!icon || icon->deckData() != eventDetails->deckData) return;
    if (Engine::RectTransform* move = moveContainer.get()) move->sceneObject()->SetActive(false);
}

void UIEventIcon::Play(int sound) {
    if (Tavrix::SFX::SoundManager* s = soundManager_.value().get()) s->PlaySound(static_cast<SoundID>(sound));
}

void UIEventIcon::SetContainer(UIEventContainer* container) { eventContainer_ = container; }

void UIEventIcon::FillData(bool isShopSectionIcon) {
    if (!eventDetails) return;
    if (Engine::Image* image = banner.get()) {
        // When the chosen picture is missing, the banner keeps the image and size it had.
        const auto& picture = isShopSectionIcon ? eventDetails->bundleSectionHeader : eventDetails->banner;
        if (picture) {
            picture->AttachTo(image);
            image->SetNativeSize();
        }
    }
    Engine::Image* header = customHeader.get();
    if (!header) return;
    if (isShopSectionIcon && eventDetails->bundleBannerOverlay) {
        eventDetails->bundleBannerOverlay->AttachTo(header);
        const auto& texture = eventDetails->bundleBannerOverlay->activeTexture2D();
        Engine::RectTransform* rect = header->rectTransform();
        // The height alone follows the overlay's texture: a header of 600 by 100 with a texture
        // 180 high becomes 600 by 180.
        if (texture) rect->setSizeDelta(Vector2(rect->sizeDelta().x, float(texture->height())));
        header->sceneObject()->SetActive(true);
    } else {
        header->sceneObject()->SetActive(false);
    }
}

void UIEventIcon::OnPointerClick(Engine::PointerEventData&) {
    // The click that ends a drag or a scroll is used up here by clearing both flags, so the next
    // click counts as a tap.
    if (isDragging || isScrolling) {
        isDragging = false;
        isScrolling = false;
        return;
    }
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value()) {
        // Sent before the details are tested, so listeners can receive a null event item.
        dispatcher->Dispatch(std::make_shared<SpecialEventEvent>(SpecialEventEvent::TAPPED, eventDetails));
        // A link ends the tap here and the deck box stays as it is. Without a dispatcher the link
        // cannot be run, and the tap goes on to the deck box.
        if (eventDetails && !eventDetails->androidAction.empty()) {
            dispatcher->Dispatch(std::make_shared<DeepLinkActionEvent>(DeepLinkActionEvent::EXECUTE_ACTION,
                                                                        eventDetails->androidAction));
            return;
        }
    }
    // In the states ANIMATING and IN_GAMEPLAY_MODE a tap changes nothing further.
    if (currentState == State::DETAILS) {
        StartHideDecksAnimation();
    } else if (currentState == State::COVER) {
        StartShowDeckAnimation();
        Play(int(SoundID::DeckSelect));
    }
}

void UIEventIcon::StartShowDeckAnimation() {
    Engine::RectTransform* move = moveContainer.get();
    if (move) {
        Vector3 p = move->position();
        // Moved down before it is switched on, so the box is not seen at its former place first.
        p.y = -1500;
        move->setPosition(p);
        move->sceneObject()->SetActive(true);
    }
    // Without a deck container the selection still goes out, with an empty icon reference.
    UIDeckIcon* icon = deckContainer ? deckContainer->deckIcon() : nullptr;
    if (Tavrix::IEventDispatcher* dispatcher = eventDispatcher_.value())
        dispatcher->Dispatch(std::make_shared<DeckEvent>(DeckEvent::DECK_SELECTED, Engine::Ref<UIDeckIcon>(icon)));
}

void UIEventIcon::StartHideDecksAnimation() {
    // From here taps no longer toggle the deck; Reset puts the tile back to COVER.
    currentState = State::ANIMATING;
    Play(int(SoundID::DeckFlipReverse));
}

void UIEventIcon::OnPointerDown(Engine::PointerEventData& eventData) {
    // The tile handles presses itself, which would keep them from the scroll view. The search for
    // a handler starts at the parent, since starting at the tile would find this method again.
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

// Takes the same way as the press, so that the object which got the press also learns of its end.
void UIEventIcon::OnPointerUp(Engine::PointerEventData& eventData) {
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerUpHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerUpHandler::OnPointerUp);
}

void UIEventIcon::Reset() {
    // The box is taken back first, keeping its place in the world, and then shifts along with the
    // tile as that returns to its anchor. In the other order the box would stay behind.
    if (Engine::RectTransform* move = moveContainer.get()) move->transform()->SetParent(transform(), true);
    if (auto* own = Engine::ComponentCast<Engine::RectTransform>(transform()))
        own->setAnchoredPosition(Vector2(0, 0));
    currentState = State::COVER;
}

// --- slot ---

void UIEventContainer::Awake() { rectTransform_ = Engine::ComponentCast<Engine::RectTransform>(transform()); }

void UIEventContainer::RemapReferences(const Engine::CloneMap& map) {
    sizeController = map.Remap(sizeController);
    eventIcon_ = map.Remap(eventIcon_);
    rectTransform_ = map.Remap(rectTransform_);
}

// With changeParent false the slot just remembers the tile; its size, the tile's parent and the
// tile's link to the slot stay as they were.
void UIEventContainer::AssignEvent(UIEventIcon* icon, bool changeParent) {
    eventIcon_ = icon;
    if (!changeParent || !icon) return;
    if (Tavrix::LayoutElementSizeController* size = sizeController.get())
        if (Engine::Image* b = icon->banner.get()) size->followTransform = b->rectTransform();
    // The tile keeps its place in the world here; Reset is what brings it to the slot's anchor.
    icon->transform()->SetParent(transform(), true);
    icon->SetContainer(this);
}

// Forgets the tile without moving it: it stays a child if it was one, and still refers to this
// slot.
void UIEventContainer::ReleaseDeck() { eventIcon_ = nullptr; }

}  // namespace Charadix
