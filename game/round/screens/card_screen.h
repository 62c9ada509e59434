#pragma once
// The screens shown behind the restart card: the results, the recording
// permission and the photo-print name screen. The round screen's presenter
// (UICardManager) shows one at a time, parks the other card at the bottom
// edge in front of it and half-hides it while the players swipe that card
// up. ICardScreen is what the presenter asks of a shown screen; CardScreen
// is the base component the three screens derive from, with what the
// presenter needs to show one: its appear callback, Show and its set-up.

#include <memory>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Engine {
class Font;
class Sprite;
}  // namespace Engine

namespace Tavrix {
class GameComponents;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class GameplayManager;
class GameplaySessionResult;

class ICardScreen {
  public:
    virtual ~ICardScreen() = default;

    // Switches the screen's scene object on or off.
    virtual void SetActive(bool value) = 0;
    // Whether the screen stands in its half-hidden pose.
    virtual bool isHalfHidden() const = 0;
    virtual void setIsHalfHidden(bool value) = 0;
    // When not half-hidden: starts the in part of the half-hide tween
    // (reversal allowed) and sets the flag; else nothing.
    virtual void StartHalfHideAnimation() = 0;
    // When half-hidden: starts the out part of the half-hide tween
    // (reversal allowed) and clears the flag; else nothing.
    virtual void StartHalfShowAnimation() = 0;
    // While the half-hide tween plays, waits for it (its completion clears
    // itself and calls Hide again); else starts the disappear tween's in
    // part and switches the screen off when it completes.
    virtual void Hide() = 0;
};

// Everything a screen may need for its set-up before it is shown; each
// screen takes its own part (the results read the session result, the name
// screen the registry and the round settings, ...). Services a screen
// needs beyond these it takes from the registry itself.
struct CardScreenContext {
    std::shared_ptr<DeckData> deck;
    // The round's results; only the results screen gets one.
    std::shared_ptr<GameplaySessionResult> sessionResult;
    Tavrix::SFX::SoundManager* soundManager = nullptr;
    // The deck's card font when it names one, else null.
    Engine::Font* gameFont = nullptr;
    // The deck's custom results overlay, null when it has none or it did not load.
    Engine::Sprite* customOverlay = nullptr;
    Tavrix::GameComponents* registry = nullptr;
    Engine::Ref<GameplayManager> gameplayManager;
};

class CardScreen : public Engine::Behaviour, public ICardScreen {
  public:
    // Raised when the appear tween that Show started completes.
    Engine::CallbackList<> onAnimationComplete;

    // The screen's own initialisation from the round's data, before Show.
    virtual void Init(const CardScreenContext& context) = 0;
    // Clears isHalfHidden and starts the appear tween.
    virtual void Show() = 0;
    // Stops the appear tween without final values or completion (the round
    // screen is swiped away while it runs). Only the results screen has
    // more to stop than that; the default does nothing.
    virtual void AbortAnimation() {}
};

// The recording-permission screen: it reports the player's answer.
class PermissionCardScreen : public CardScreen {
  public:
    // All the recording permissions are granted.
    Engine::CallbackList<> onRightsGranted;
    // A request ended without all of them granted.
    Engine::CallbackList<> onRightsDeclined;
};

}  // namespace Charadix
