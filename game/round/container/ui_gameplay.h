#pragma once
// The round container: it holds the round screen (both cards and the card
// screens) and lets the players pull the whole of it down to leave the
// round. A pull past a fifth of a full pull, released, slides the screen
// away, and a second after it is gone the round returns to the menu; a
// shorter one glides back. While a card screen stands (results,
// permission, name) the back key (Escape, a gamepad's B) leaves the same
// way, and the container shows that key. It reports how far it has been
// pulled, so the menu's dimming overlay can follow.
//
// The round state switches it on and resets it when a round begins and
// switches it off on the way back to the menu (IGameplayContainer); the
// flow registers it in the registry. Main thread only.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "game/common/components_provider.h"
#include "game/round/state/gameplay_container.h"
#include "game/round/state/round_hooks.h"
#include "game/ui/look/look_text.h"

namespace Tavrix {
class EventDispatcher;
class Event;
}  // namespace Tavrix

namespace Charadix {

class UIGameplay : public Engine::Behaviour,
                   public IGameplayContainer,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler {
  public:
    Engine::Ref<ComponentsProvider> gameComponents;
    // The moving part of the round screen.
    Engine::Ref<Engine::RectTransform> cardContainer;
    // Shrinks the container as a hint that a release will leave the round.
    Engine::Ref<Tavrix::TweenScale> tweenScale;
    // The back key's prompt, shown while the key leaves the round, and the
    // key's name on it (the keyboard's or the gamepad's).
    Engine::Ref<Engine::SceneObject> backKeyHint;
    Engine::Ref<Look::LookText> backKeyLabel;

    // Share of the screen height that counts as a full pull.
    float fullDragProgress = 0.7f;
    // Pull progress above which a release leaves.
    float finishGameplayDragProgress = 0.2f;
    // The container's height at full pull, and when it is gone.
    float fullDragYPosition = -640;
    float hideYPosition = -900;
    // The glide's speed, in anchored-position units per second.
    float correctionSpeed = 200;
    // Seconds between the container being gone and the return to the menu.
    float backToMenuDelay = 1;

    // IGameplayContainer.
    void SetContainerActive(bool active) override;
    // Container at (0, 0) and scale one, the overlay told; a glide, a pull
    // or a return to the menu still pending from an earlier round is dropped.
    void Reset() override;
    bool OnResultsScreen() const override { return onResultsScreen_; }

    // Leaves the round: the screen slides away, then the menu returns.
    void Hide();
    // Ends a pull: cancelled it glides back; released it leaves past the
    // threshold and glides back otherwise.
    void EndDrag(bool cancel);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    float totalDrag() const noexcept { return totalDrag_; }
    bool isPositionCorrection() const noexcept { return isPositionCorrection_; }
    bool isDragging() const noexcept { return isDragging_; }
    float targetY() const noexcept { return targetY_; }
    float direction() const noexcept { return direction_; }
    bool allowDrag() const noexcept { return allowDrag_; }
    // The back key leaves the round now.
    bool backKeyLeaves() const noexcept { return backKeyListening_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Listen(bool on);
    void OnTimesUp(Tavrix::Event&);
    void OnCardScreenStands(Tavrix::Event&);
    void OnCardScreenComing(Tavrix::Event&);
    void OnShowResultScreen(Tavrix::Event&);
    void OnStartCountdown(Tavrix::Event&);
    void OnHideForResultScreen(Tavrix::Event&);

    void ListenToBackKey(bool on);
    void OnBackKey();
    void StartGlide(float target, float direction);
    void Arrived();
    void SendOverlayAlpha();
    void Send(const char* name);
    float Progress() const;
    float ContainerY() const;
    void SetContainerY(float y);

    Engine::NotCloned<Tavrix::EventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<float> totalDrag_ = 0;
    Engine::NotCloned<bool> isPositionCorrection_ = false;
    Engine::NotCloned<bool> isDragging_ = false;
    Engine::NotCloned<float> targetY_ = 0;
    Engine::NotCloned<float> direction_ = 1;
    Engine::NotCloned<bool> allowDrag_ = true;
    Engine::NotCloned<bool> onResultsScreen_ = false;
    Engine::NotCloned<bool> listening_ = false;
    Engine::NotCloned<bool> backKeyListening_ = false;
    // A back key that gives up a text entry (the name field) only does
    // that: whether a text field took typed text when the frame began, and
    // whether the last press of the key went down while one did.
    Engine::NotCloned<bool> textEntryAtFrameStart_ = false;
    Engine::NotCloned<bool> backKeyTakenByTextEntry_ = false;
    Engine::NotCloned<RoundSequence> backToMenu_;
};

}  // namespace Charadix
