#pragma once
// The full-screen dimming layer between the main menu and what stands in
// front of it: an opened deck box, the round. It fades to a colour for each
// situation (a deck open, a round starting or running, a card screen up)
// and, while the players pull the round screen down, blends the round's
// dimming into the deck's as the round screen goes.
//
// It follows events only: the deck boxes' "SHOW_DECK_OVERLAY" and
// "HIDE_DECK_OVERLAY", the round state's "SHOW_OVERLAY" and "HIDE_OVERLAY",
// the round's card screens and countdown, and the container's
// "SET_OVERLAY_ALPHA_MODIFIER". Only "SHOW_DECK_OVERLAY" switches the layer
// on; the fade to transparent after "HIDE_DECK_OVERLAY" switches it off.
// Main thread only.

#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/components_provider.h"

namespace Tavrix {
class EventDispatcher;
class Event;
}  // namespace Tavrix

namespace Charadix {

class UIMainMenuOverlay : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> gameComponents;
    // The layer, on an object of its own, and its fade beside it.
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Tavrix::TweenImageColor> tweenColor;
    // While a deck's details are open.
    Engine::Color deckVisibleColor{0, 0, 0, 0.5f};
    // While a round starts and while a card screen is up.
    Engine::Color resultsPermissionsVisibleColor{0, 0, 0, 0.8f};
    // While the round runs.
    Engine::Color gameplayVisibleColor{0, 0, 0, 1};
    Engine::Color transparentColor{0, 0, 0, 0};

    // The target of the last fade.
    Engine::Color currentColor() const noexcept { return currentColor_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Listen(bool on);
    void OnShowOverlay(Tavrix::Event&);
    void OnHideOverlay(Tavrix::Event&);
    void OnShowDeckOverlay(Tavrix::Event&);
    void OnHideDeckOverlay(Tavrix::Event&);
    void OnSetAlphaModifier(Tavrix::Event&);
    void OnCardScreen(Tavrix::Event&);
    void OnStartCountdown(Tavrix::Event&);

    // From the layer's present colour to the target; a fade under way goes
    // on from where it is between the new colours.
    void FadeTo(Engine::Color target);
    void OnDeckOverlayHidden();
    void SetOverlayOn(bool on);

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Engine::Color> currentColor_;
    Engine::NotCloned<bool> listening_ = false;
    Engine::NotCloned<bool> switchOffPending_ = false;
};

}  // namespace Charadix
