/*
 * Lets the players leave the round by pulling its screen down or pressing the back key, and slides
 * the screen away or back. Drag steps add up to a distance, which becomes a progress from 0 to 1
 * and from that the container's height; letting go either starts a glide back to 0 or hides the
 * round. Update() runs the glide, and arriving at the hidden position announces the return to the
 * menu, then sends it after a delay. The round's events decide when a pull may begin and when the
 * back key counts. Each move also tells the menu's overlay how strongly to dim.
 */
#include "game/round/container/ui_gameplay.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/application_utils.h"
#include "game/content/events/game_events.h"

namespace Charadix {

using Engine::Vector2;
using Tavrix::Event;

namespace {

float SquaredDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const Engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Compared with a squared distance, so it stands for a distance of 0.00001. The hint's step from 1
// to 0.92 in x and y gives 0.0064 + 0.0064 = 0.0128, far above it.
constexpr float kSameScale = 1e-10f;

}  // namespace

// --- life ------------------------------------------------------------------

void UIGameplay::Awake() {
    Tavrix::GameComponents* components = gameComponents ? gameComponents->components() : nullptr;
    if (!components)
        throw Engine::NullReferenceException(
            "The round container has no components provider with a registry.");
    // Only a pointer is kept, so the dispatcher has to outlive this container, which uses it again
    // in OnDestroy().
    eventDispatcher_ = &components->Get<Tavrix::EventDispatcher>();
    if (backKeyHint) backKeyHint->SetActive(false);
    Listen(true);
}

// The event listeners stay registered while the container is switched off; only OnDestroy()
// removes them.
void UIGameplay::OnDisable() {
    // Switched off on the way to the menu, whichever way the round was
    // left: the back key must not leave a round that is over, and nothing
    // of this round's pull may go on in the next.
    ListenToBackKey(false);
    backToMenu_.value().Abort();
    isPositionCorrection_ = false;
    isDragging_ = false;
}

void UIGameplay::OnDestroy() {
    ListenToBackKey(false);
    Listen(false);
}

void UIGameplay::Listen(bool on) {
    Tavrix::EventDispatcher* d = eventDispatcher_;
    // Repeated calls change nothing, so no handler is registered twice. Without a dispatcher, as
    // when Awake() threw, there is nothing to remove either.
    if (!d || on == listening_.value()) return;
    listening_ = on;
    using Handler = void (UIGameplay::*)(Event&);
    // One table serves both registering and removing, so the two sets cannot come apart.
    const std::pair<const char*, Handler> table[] = {
        {GameplayEvent::TIMES_UP, &UIGameplay::OnTimesUp},
        {DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE, &UIGameplay::OnCardScreenStands},
        {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, &UIGameplay::OnCardScreenComing},
        {GameplayEvent::SHOW_EVENT_SCREEN, &UIGameplay::OnCardScreenComing},
        {GameplayEvent::SHOW_RESULT_SCREEN, &UIGameplay::OnShowResultScreen},
        {GameplayEvent::START_COUNTDOWN, &UIGameplay::OnStartCountdown},
        {DeckEvent::HIDE_FOR_RESULT_SCREEN, &UIGameplay::OnHideForResultScreen},
    };
    for (const auto& [name, handler] : table) {
        Tavrix::EventListener listener(this, handler);
        if (on)
            d->Register(name, listener, 0);
        else
            d->Unregister(name, listener);
    }
}

void UIGameplay::SetContainerActive(bool active) {
    sceneObject()->SetActive(active);
}

// Puts the screen back at rest: pending return, glide and pull dropped, position 0 and full size.
void UIGameplay::Reset() {
    backToMenu_.value().Abort();
    isPositionCorrection_ = false;
    isDragging_ = false;
    totalDrag_ = 0;
    // Stopped before the scale is written below, or a hint still running could write its own scale
    // over it.
    if (tweenScale) tweenScale->Stop(false, false);
    if (Engine::RectTransform* rect = cardContainer.get()) {
        rect->setAnchoredPosition(Vector2(0, 0));
        rect->setLocalScale(Engine::Vector3::one());
    }
    // Sent after the move, so the overlay gets the modifier for position 0, which is 1.
    SendOverlayAlpha();
}

// --- the round's events ----------------------------------------------------

void UIGameplay::OnTimesUp(Event&) {
    // Settles a pull as if the finger had been lifted: one already past the threshold still leaves
    // for the menu.
    EndDrag(false);
}

void UIGameplay::OnCardScreenStands(Event&) {
    allowDrag_ = true;
    ListenToBackKey(true);
}

void UIGameplay::OnCardScreenComing(Event&) {
    // Stops new pulls only, since the flag is read when a drag begins; one under way goes on.
    allowDrag_ = false;
}

void UIGameplay::OnShowResultScreen(Event&) {
    // Cancelled, unlike at the end of time: even a pull past the threshold glides back, so the
    // results are not dragged off.
    EndDrag(true);
    onResultsScreen_ = true;
}

void UIGameplay::OnStartCountdown(Event&) {
    ListenToBackKey(false);
}

void UIGameplay::OnHideForResultScreen(Event&) {
    ListenToBackKey(false);
    onResultsScreen_ = false;
}

// --- the back key ----------------------------------------------------------

void UIGameplay::ListenToBackKey(bool on) {
    if (on == backKeyListening_.value()) {
        // Already listening, but the players may have changed device since, so the label is
        // refreshed.
        if (on && backKeyLabel) backKeyLabel->setText(Engine::Input::backKeyLabel());
        return;
    }
    backKeyListening_ = on;
    const Tavrix::ApplicationEvent<>::Handler handler(this, &UIGameplay::OnBackKey);
    if (on) {
        Tavrix::ApplicationUtils::onEscapeButtonClick().Add(handler);
        // The key of the device the players use now.
        if (backKeyLabel) backKeyLabel->setText(Engine::Input::backKeyLabel());
    } else {
        Tavrix::ApplicationUtils::onEscapeButtonClick().Remove(handler);
    }
    if (backKeyHint) backKeyHint->SetActive(on);
}

void UIGameplay::OnBackKey() {
    // Released in the frame it went down, the press is told apart by the
    // state when the frame began; else by what the down frame saw.
    const bool taken = Engine::Input::GetKeyDown(Engine::KeyCode::Escape)
                           ? textEntryAtFrameStart_.value()
                           : backKeyTakenByTextEntry_.value();
    // Cleared on each press, so a key press that closed a text entry holds back just that one and
    // the next leaves the round.
    backKeyTakenByTextEntry_ = false;
    if (taken) return;
    ListenToBackKey(false);
    Hide();
}

void UIGameplay::LateUpdate() {
    // Must run before the flag below is refreshed. The key may itself end the text entry; read
    // afterwards, the state would be off and the press would leave the round.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        backKeyTakenByTextEntry_ = textEntryAtFrameStart_.value();
    textEntryAtFrameStart_ = Engine::Input::imeActive();
}

// --- the pull --------------------------------------------------------------

float UIGameplay::ContainerY() const {
    const Engine::RectTransform* rect = cardContainer.get();
    return rect ? rect->anchoredPosition().y : 0.0f;
}

void UIGameplay::SetContainerY(float y) {
    if (Engine::RectTransform* rect = cardContainer.get())
        rect->setAnchoredPosition(Vector2(rect->anchoredPosition().x, y));
}

float UIGameplay::Progress() const {
    // A full distance of zero or less cannot be divided by; then the smallest pull down counts as
    // complete.
    if (!(fullDragProgress > 0)) return totalDrag_ > 0 ? 1.0f : 0.0f;
    // With a reference height of 1280 and a fullDragProgress of 0.5, a pull of 320 units gives 320
    // / 1280 / 0.5 = 0.5. Pulls upwards give 0.
    return std::clamp(totalDrag_ / Engine::kReferenceHeight / fullDragProgress, 0.0f, 1.0f);
}

void UIGameplay::OnBeginDrag(Engine::PointerEventData&) {
    if (!allowDrag_) return;
    totalDrag_ = 0;
    isDragging_ = true;
}

void UIGameplay::OnDrag(Engine::PointerEventData& eventData) {
    if (isPositionCorrection_ || !isDragging_) return;
    // Distances in the 1280-unit reference height, downwards positive.
    totalDrag_ = totalDrag_ - Engine::PixelsToReferenceUnits(eventData.delta.y);
    // Only the progress is clamped, not the total: a finger that went past the full distance has
    // to come back that far before the screen moves again.
    const float progress = Progress();
    SetContainerY(progress * fullDragYPosition);

    if (Tavrix::TweenScale* hint = tweenScale.get()) {
        const Engine::Vector3 scale = hint->transform()->localScale();
        if (progress > finishGameplayDragProgress) {
            // Starts the hint, and sends its event, only when it is neither running this way nor
            // already at its end scale; otherwise each drag step past the threshold would start it
            // again.
            if (hint->currentState() != Tavrix::TweenBase::TweenState::IN &&
                SquaredDistance(scale, hint->endScale) >= kSameScale) {
                hint->StartIn(true);
                Send(DeckEvent::START_HIDE_CARDS_HINT);
            }
        } else if (hint->currentState() != Tavrix::TweenBase::TweenState::OUT &&
                   SquaredDistance(scale, hint->startScale) >= kSameScale) {
            hint->StartOut(true);
            Send(DeckEvent::END_HIDE_CARDS_HINT);
        }
    }
    SendOverlayAlpha();
}

void UIGameplay::OnEndDrag(Engine::PointerEventData&) {
    EndDrag(false);
}

void UIGameplay::EndDrag(bool cancel) {
    // A pull that never moved the screen stays in progress: a later drag
    // step goes on with it.
    if (isPositionCorrection_ || !isDragging_ || ContainerY() == 0) return;
    if (cancel) {
        if (Tavrix::TweenScale* hint = tweenScale.get();
            hint && hint->currentState() != Tavrix::TweenBase::TweenState::OUT &&
            SquaredDistance(hint->transform()->localScale(), hint->startScale) >= kSameScale)
            hint->StartOut(true);
        StartGlide(0, 1);
    } else if (Progress() > finishGameplayDragProgress) {
        Hide();
    } else {
        StartGlide(0, 1);
    }
    isDragging_ = false;
}

void UIGameplay::Hide() {
    ListenToBackKey(false);
    StartGlide(hideYPosition, -1);
    Send(DeckEvent::HIDE_CARDS);
    isDragging_ = false;
    onResultsScreen_ = false;
}

// Starts from wherever the container is. The direction must point from there to the target, or
// Update() clamps to the target in its first step and the screen jumps.
void UIGameplay::StartGlide(float target, float direction) {
    targetY_ = target;
    direction_ = direction;
    isPositionCorrection_ = true;
}

void UIGameplay::Update() {
    if (!isPositionCorrection_) return;
    const float target = targetY_;
    // At a speed of 2400 and 60 frames a second a step is 40 units, so 900 units take 23 frames,
    // the last one cut short by the clamp.
    float y = ContainerY() + direction_ * Engine::Time::deltaTime() * correctionSpeed;
    y = direction_ > 0 ? std::min(y, target) : std::max(y, target);
    SetContainerY(y);
    SendOverlayAlpha();
    // Exact comparison works here because the clamp returns the target itself once it is reached.
    if (y == target) Arrived();
}

void UIGameplay::Arrived() {
    isPositionCorrection_ = false;
    // A glide back after a short pull ends here; only the hidden position leads on to the menu.
    if (targetY_ != hideYPosition) return;
    Tavrix::EventDispatcher* d = eventDispatcher_;
    if (!d) return;
    GameplayEvent started(GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED, false);
    d->Dispatch(started);
    // The container may be destroyed during the delay, so the call holds a reference it can test
    // instead of a bare pointer.
    Engine::Ref<UIGameplay> self(this);
    backToMenu_.value().Call(backToMenuDelay, Tavrix::Call::Delegate([self] {
                                 if (!self) return;
                                 // Let go before the event is sent: a handler may switch the
                                 // container off, and OnDisable() would then abort the call that
                                 // is still running.
                                 self->backToMenu_.value().Forget();
                                 if (Tavrix::EventDispatcher* dispatcher = self->eventDispatcher_) {
                                     GameplayEvent back(GameplayEvent::BACK_TO_MAIN_MENU, false);
                                     dispatcher->Dispatch(back);
                                 }
                             }));
}

// --- messages --------------------------------------------------------------

void UIGameplay::SendOverlayAlpha() {
    Tavrix::EventDispatcher* d = eventDispatcher_;
    if (!d) return;
    const float y = ContainerY();
    // 1 at rest, 0 when hidden: with a hideYPosition of -900, a y of -225 gives 1 - 0.25 = 0.75. A
    // hideYPosition of 0 would divide by zero, so then it is 1 at rest and 0 elsewhere.
    const float modifier = hideYPosition != 0 ? 1 - y / hideYPosition : (y == 0 ? 1.0f : 0.0f);
    MainMenuOverlayEvent alpha(MainMenuOverlayEvent::SET_OVERLAY_ALPHA_MODIFIER, modifier);
    d->Dispatch(alpha);
}

void UIGameplay::Send(const char* name) {
    if (Tavrix::EventDispatcher* d = eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*d, name);
}

// Points a cloned container at its own copies of these objects; otherwise pulling the clone would
// move the original's cards.
void UIGameplay::RemapReferences(const Engine::CloneMap& map) {
    cardContainer = map.Remap(cardContainer);
    tweenScale = map.Remap(tweenScale);
    backKeyHint = map.Remap(backKeyHint);
    backKeyLabel = map.Remap(backKeyLabel);
}

}  // namespace Charadix
