/*
 * Handlers pick a colour for the dimming layer, and FadeTo carries the layer there from the colour
 * it shows at that moment. FadeTo also records the target in currentColor_, which the pull's blend
 * later reads as one of its two ends. Whether the layer is on is kept apart from its colour:
 * opening a deck switches it on, and closing one leaves a one-time callback on the tween, tracked
 * by switchOffPending_, that switches it off once the fade completes.
 */
#include "game/round/container/ui_main_menu_overlay.h"

#include <utility>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/events/game_events.h"

namespace Charadix {

using Tavrix::Event;

void UIMainMenuOverlay::Awake() {
    Tavrix::GameComponents* components = gameComponents ? gameComponents->components() : nullptr;
    if (!components)
        throw Engine::NullReferenceException(
            "The menu overlay has no components provider with a registry.");
    eventDispatcher_ = &components->Get<Tavrix::EventDispatcher>();
    SetOverlayOn(false);
    if (overlay) overlay->setColor(transparentColor);
    Listen(true);
}

void UIMainMenuOverlay::OnDestroy() {
    Listen(false);
    if (tweenColor) tweenColor->onComplete.Remove({this, &UIMainMenuOverlay::OnDeckOverlayHidden});
}

// A call that would not change listening_ does nothing, so the handlers are never registered
// twice. The dispatcher is still null if Awake threw, and then there is nothing to undo.
void UIMainMenuOverlay::Listen(bool on) {
    Tavrix::EventDispatcher* d = eventDispatcher_;
    if (!d || on == listening_.value()) return;
    listening_ = on;
    using Handler = void (UIMainMenuOverlay::*)(Event&);
    // One table serves both directions, so an event added here is unregistered as well.
    const std::pair<const char*, Handler> table[] = {
        {MainMenuOverlayEvent::SHOW_OVERLAY, &UIMainMenuOverlay::OnShowOverlay},
        {MainMenuOverlayEvent::HIDE_OVERLAY, &UIMainMenuOverlay::OnHideOverlay},
        {MainMenuOverlayEvent::SHOW_DECK_OVERLAY, &UIMainMenuOverlay::OnShowDeckOverlay},
        {MainMenuOverlayEvent::HIDE_DECK_OVERLAY, &UIMainMenuOverlay::OnHideDeckOverlay},
        {MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER, &UIMainMenuOverlay::OnSetAlphaModifier},
        {GameplayEvent::SHOW_RESULT_SCREEN, &UIMainMenuOverlay::OnCardScreen},
        {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, &UIMainMenuOverlay::OnCardScreen},
        {GameplayEvent::SHOW_EVENT_SCREEN, &UIMainMenuOverlay::OnCardScreen},
        {GameplayEvent::START_COUNTDOWN, &UIMainMenuOverlay::OnStartCountdown},
    };
    for (const auto& [name, handler] : table) {
        Tavrix::EventListener listener(this, handler);
        if (on)
            d->Register(name, listener, 0);
        else
            d->Unregister(name, listener);
    }
}

void UIMainMenuOverlay::SetOverlayOn(bool on) {
    if (overlay) overlay->sceneObject()->SetActive(on);
}

void UIMainMenuOverlay::FadeTo(Engine::Color target) {
    currentColor_ = target;
    Tavrix::TweenImageColor* tween = tweenColor.get();
    if (!tween) {
        if (overlay) overlay->setColor(target);
        return;
    }
    tween->startColor = overlay ? overlay->color() : target;
    tween->endColor = target;
    tween->StartIn();
}

void UIMainMenuOverlay::OnShowOverlay(Event&) {
    FadeTo(resultsPermissionsVisibleColor);
}

// Goes back to the deck's dimming (alpha 0.5 by default), not to transparent, and leaves the layer
// on.
void UIMainMenuOverlay::OnHideOverlay(Event&) {
    FadeTo(deckVisibleColor);
}

void UIMainMenuOverlay::OnShowDeckOverlay(Event&) {
    // A deck opened while the last one's fade to transparent still runs:
    // that fade now ends on this deck's dimming, with the layer on.
    if (switchOffPending_ && tweenColor)
        tweenColor->onComplete.Remove({this, &UIMainMenuOverlay::OnDeckOverlayHidden});
    switchOffPending_ = false;
    // Cleared before FadeTo, which takes the layer's present colour as its start; otherwise the
    // new deck would begin partly dimmed.
    if (overlay) overlay->setColor(transparentColor);
    SetOverlayOn(true);
    FadeTo(deckVisibleColor);
}

void UIMainMenuOverlay::OnHideDeckOverlay(Event&) {
    FadeTo(transparentColor);
    if (!tweenColor) {
        SetOverlayOn(false);
        return;
    }
    // A second hide before the fade ends must not add the callback again.
    if (!switchOffPending_) {
        switchOffPending_ = true;
        tweenColor->onComplete.Add({this, &UIMainMenuOverlay::OnDeckOverlayHidden});
    }
}

// Takes itself off the tween, because onComplete belongs to the later fades too and would switch
// the layer off at the end of the next one.
void UIMainMenuOverlay::OnDeckOverlayHidden() {
    if (tweenColor) tweenColor->onComplete.Remove({this, &UIMainMenuOverlay::OnDeckOverlayHidden});
    switchOffPending_ = false;
    SetOverlayOn(false);
}

// The modifier m moves the alpha between the deck's (m = 0) and the last fade target's (m = 1).
// With the default colours during a round, m = 0.4 gives 0.5 + (1 - 0.5) * 0.4 = 0.7.
// currentColor_ stays untouched, so successive events blend between the same two ends and do not
// add up.
void UIMainMenuOverlay::OnSetAlphaModifier(Event& e) {
    const auto* record = dynamic_cast<const MainMenuOverlayEvent*>(&e);
    if (!record) return;
    const float m = record->alphaModifier();
    const Engine::Color deck = deckVisibleColor;
    const Engine::Color current = currentColor_;
    if (overlay) overlay->setColor(Engine::Color(deck.r, deck.g, deck.b, deck.a + (current.a - deck.a) * m));
    // The pull holds the colour until the next fade.
    if (tweenColor) tweenColor->Stop(false, false);
}

void UIMainMenuOverlay::OnCardScreen(Event&) {
    FadeTo(resultsPermissionsVisibleColor);
}

void UIMainMenuOverlay::OnStartCountdown(Event&) {
    FadeTo(gameplayVisibleColor);
}

void UIMainMenuOverlay::RemapReferences(const Engine::CloneMap& map) {
    overlay = map.Remap(overlay);
    tweenColor = map.Remap(tweenColor);
}

}  // namespace Charadix
