// The deck box's motions: opening (zoom and flip), closing (flip back and
// return), the play animation, the round's moves and the per-frame work
// (the faces swapped as the box turns edge-on, the return following a row
// that scrolls, the thickness shifting with the box's place on screen).

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/sound/sound_manager.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "game/common/components_provider.h"
#include "game/common/round_progress.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/deckassets/deck_texture_commands.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/sound/sound_id.h"
#include "game/menu/deckbox/deck_box_fit.h"
#include "game/menu/deckbox/deck_details_animation_manager.h"
#include "game/menu/deckbox/deck_row_scroll.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/menu/deckbox/ui_deck_icon.h"

namespace Charadix {

namespace {

using Completion = Engine::Delegate<void()>;

// The completion of a tween that is no group's member: set, replacing any other.
void SetCompletion(Tavrix::TweenBase* tween, Completion handler) {
    if (!tween) return;
    tween->onComplete.Clear();
    tween->onComplete.Add(std::move(handler));
}

// The same few groups serve opening, closing and playing, so a handler left on one would run at
// the end of its next, unrelated use.
void ClearCompletion(Tavrix::TweenBase* tween) {
    if (tween) tween->onComplete.Clear();
}

// The completion is dropped before the stop, so stopping cannot set off the next step of a
// sequence. A tween that is not playing keeps its handler.
void StopIfPlaying(Tavrix::TweenBase* tween) {
    if (tween && tween->isPlaying()) {
        tween->onComplete.Clear();
        tween->Stop(false, false);
    }
}

// Brings an angle into the range from 0 up to 360, so -90 becomes 270.
float Positive(float degrees) {
    return Engine::Mathf::Repeat(degrees, 360.0f);
}

Engine::RectTransform* ParentRect(const Engine::Transform* t) {
    return t->parent() ? Engine::ComponentCast<Engine::RectTransform>(t->parent()) : nullptr;
}

const Engine::IScreenProjection* ProjectionFor(Engine::Camera* camera, const Engine::Transform* t) {
    if (camera) return camera;
    return Engine::ProjectionOf(t);
}

}  // namespace

// Two degrees either side of zero still count as facing front: 359 is not turned, 180 is.
bool UIDeckIcon::IsTurned() const {
    const float y = Positive(transform()->localEulerAngles().y);
    return y > 2.0f && y < 358.0f;
}

// A box without a fan counts as not showing one, so closing and playing go straight to their next
// step.
bool UIDeckIcon::FanShown() const {
    Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get();
    return fan && fan->sceneObject()->activeInHierarchy();
}

void UIDeckIcon::FitToParent() {
    if (auto* fit = GetComponent<DeckBoxFit>()) fit->Apply();
}

float UIDeckIcon::OffScreenBelow() const {
    return Tavrix::ScreenPositionUtil::GetOffScreenPosition(rectTransform(), ParentRect(transform()),
                                                            false);
}

float UIDeckIcon::CoverageY(float coverage) const {
    return Tavrix::ScreenPositionUtil::GetPositionFromCoverage(rectTransform(),
                                                               ParentRect(transform()), coverage);
}

// Goes from the slot's world position to the screen and from there into the box's present parent,
// because an open box no longer sits under its slot. The result holds only for that parent, so it
// must be asked for again after a reparenting. It also has a side effect: a box without a slot is
// hidden.
Engine::Vector2 UIDeckIcon::SlotPositionInCurrentParent() {
    UIDeckContainer* slot = deckContainer_.value().get();
    if (!slot) {
        sceneObject()->SetActive(false);
        return Engine::Vector2(0, 0);
    }
    const Engine::Vector3 world = slot->transform()->position();
    Engine::Camera* camera = uiCamera_.value().get();
    // With neither a camera nor a canvas, the world x and y serve as the screen point.
    Engine::Vector2 screen(world.x, world.y);
    if (camera) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        screen = Engine::Vector2(s.x, s.y);
    } else if (Engine::Canvas* canvas = Engine::Canvas::Find(slot->transform())) {
        const Engine::Vector3 s = canvas->WorldToScreen(world);
        screen = Engine::Vector2(s.x, s.y);
    }
    Engine::RectTransform* parent = ParentRect(transform());
    if (!parent) return screen;
    Engine::Vector2 local;
    if (!Engine::ScreenPointToLocalPointInRectangle(parent, screen, ProjectionFor(camera, parent),
                                                    local))
        return Engine::Vector2(0, 0);
    return local;
}

void UIDeckIcon::MoveToContainer(Engine::RectTransform* container) {
    // The end size is taken before the reparenting and the fit. StartZoom writes it once more
    // after the hub's move.
    if (Tavrix::TweenRelativeScale* scale = scaleTween.get()) scale->EndSize(rectTransform()->rect().size());
    transform()->SetParent(container, true);
    FitToParent();
}

// --- opening ---

void UIDeckIcon::StartShowDetailsAnimation(DeckDetailsAnimationManager* manager) {
    deckDetailsAnimationManager_ = manager;
    sceneObject()->SetActive(true);
    // A featured box plays its cleanup group out first and zooms from that group's completion. Any
    // other box zooms at once.
    if (isFeatured()) {
        if (Tavrix::Vaduzad::TweenRotation* r = undoFocusedRotationTween.get())
            r->CacheCurrentAsFinishValue();
        if (Tavrix::TweenScale* s = hideHandTween.get()) s->CacheCurrentAsFinishValue();
        Tavrix::TweenGroup* cleanup = featuredCleanupGroupTween.get();
        SetCompletion(cleanup, Completion(this, &UIDeckIcon::StartZoom));
        cleanup->StartOut(true);
        return;
    }
    StartZoom();
}

// Begins the chain of opening: the expand group's completion starts the flip, the flip's
// completion brings in the fan, and the fan's completion sets DETAILS. The state stays ANIMATING
// throughout.
void UIDeckIcon::StartZoom() {
    if (isFeatured()) ClearCompletion(featuredCleanupGroupTween.get());
    Engine::RectTransform* rect = rectTransform();
    Tavrix::TweenRelativeScale* scale = scaleTween.get();
    // The size is read on both sides of the hub's move, so the scale tween spans whatever change
    // in size the new parent brings.
    if (scale) scale->StartSize(rect->rect().size());
    if (DeckDetailsAnimationManager* hub = deckDetailsAnimationManager_.value().get())
        hub->MoveDeckToContainer();
    if (scale) scale->EndSize(rect->rect().size());
    if (Tavrix::TweenTransformPosition* d = depthTween.get()) {
        // Taken after the move, so the slot's place is in the coordinates of the parent the box
        // now has. The tween then runs from the slot to the parent's origin at zoomDepth.
        const Engine::Vector2 from = SlotPositionInCurrentParent();
        d->startPosition = Engine::Vector3(from.x, from.y, 0);
        d->endPosition = Engine::Vector3(0, 0, zoomDepth);
    }
    DeckData* deck = deckData_.value().get();
    if (deck && deck->cover && cover) deck->cover->AttachTo(cover.get());
    // An idle motion still playing is brought to its end, so it does not pull at the box during
    // the zoom.
    for (const auto& boredom : boredomTweens)
        if (Tavrix::TweenBase* t = boredom.get(); t && t->isPlaying()) t->FastForwardOut(false);
    // Set here because StartFlipAnimation never sets a completion of its own.
    SetCompletion(flipGroupTween.get(), Completion(this, &UIDeckIcon::OnFlipDone));
    setCurrentState(State::ANIMATING);
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) {
        SetCompletion(expand, Completion(this, &UIDeckIcon::StartFlipAnimation));
        expand->StartIn();
    }
    Dispatch(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
    PlaySound(int(SoundID::DeckZoom));
}

// Turns the box to whichever side it is not showing, judged by its present angle. The caller sets
// the flip group's completion beforehand, which lets opening and both directions of cover editing
// share this step.
void UIDeckIcon::StartFlipAnimation() {
    Tavrix::TweenGroup* flip = flipGroupTween.get();
    DeckData* deck = deckData_.value().get();
    if (!flip || !deck) return;
    const float current = Positive(transform()->localEulerAngles().y);
    const float end = flipTween ? flipTween->endRotation.y : -180.0f;
    // The present angle is never negative while the end angle may be, so their magnitudes are
    // compared. With an end of -180, a box at 179 is 1 degree off and counts as turned; a box at 0
    // is 180 off and turns to its details.
    if (std::abs(std::abs(current) - std::abs(end)) <= 2.0f) {
        // Already turned: this step turns it back.
        flip->StartOut(true);
        return;
    }
    // A missing back does not hold up the flip. It is loaded if there is a path; without one an
    // error is logged, except for a custom deck.
    if (!deck->back) {
        if (!deck->backTexturePath.empty())
            std::make_shared<LoadBackTextureCommand>(deckData_.value())->Execute();
        else if (!deck->isCustomDeck)
            Engine::Debug::LogError("Back missing for deck " + deck->deckId(), this);
    }
    ReInitFlipData();
    if (Engine::Shadow* s = descriptionShadow.get()) s->setEnabled(false);
    if (Engine::Outline* o = descriptionOutline.get()) o->setEnabled(false);
    if (!deck->descriptionCopyFontFileName.empty()) {
        // Stays null when the game's components are not there, and the loader is then made without
        // a pack manager.
        AssetPackManager* packs = nullptr;
        if (gameComponents && gameComponents->components())
            packs = gameComponents->components()->TryGet<AssetPackManager>();
        // Kept in a member so that the loader outlives this call. A later turn to the details
        // replaces it.
        fontLoader_ = std::make_unique<FontLoader>(packs);
        fontLoader_.value()->LoadFont(deck->deckId(), deck->descriptionCopyFontName,
                                      deck->descriptionCopyFontFileName,
                                      FontLoader::OnFontLoaded(this, &UIDeckIcon::OnDescriptionFontLoaded));
    }
    // A turn back still running comes round again.
    flip->StartIn(true);
    // Reached only on the turn to the details, since the turn back returned earlier.
    PlaySound(int(SoundID::DeckFlip));
}

// The details are shown as soon as the flip ends, but with a fan the state becomes DETAILS only
// once the fan is in. Until then OnBackClicked does nothing.
void UIDeckIcon::OnFlipDone() {
    ClearCompletion(flipGroupTween.get());
    if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get()) {
        fan->sceneObject()->SetActive(true);
        SetCompletion(fan, Completion::Keyed(this, 30, [this] {
                          ClearCompletion(showSelectCardsGroupTween.get());
                          setCurrentState(State::DETAILS);
                      }));
        fan->StartIn();
    } else {
        setCurrentState(State::DETAILS);
    }
    ShowDetails();
}

// --- closing ---

void UIDeckIcon::OnBackClicked() {
    // Closing starts only from settled details, so a second press during the animation cannot
    // start it again.
    if (currentState_ == State::DETAILS) StartHideDetailsAnimation();
}

// Closing runs in three steps: the fan goes out, the box flips back, and it returns to its slot.
// Each step is the completion of the one before, or is called directly when there is nothing to
// animate.
void UIDeckIcon::StartHideDetailsAnimation() {
    setCurrentState(State::ANIMATING);
    if (soundManager_.value()) PlaySound(int(SoundID::DeckFlipReverse));
    if (FanShown()) {
        Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get();
        SetCompletion(fan, Completion(this, &UIDeckIcon::OnCardsHiddenForClosing));
        fan->StartOut(true);
    } else {
        OnCardsHiddenForClosing();
    }
}

// Comes either from the fan's completion or straight from StartHideDetailsAnimation.
void UIDeckIcon::OnCardsHiddenForClosing() {
    ClearCompletion(showSelectCardsGroupTween.get());
    if (Tavrix::TweenGroup* flip = flipGroupTween.get()) {
        SetCompletion(flip, Completion(this, &UIDeckIcon::StartBackToContainerAnimation));
        flip->StartOut();
    } else {
        StartBackToContainerAnimation();
    }
}

// Besides ending a normal close, this can be entered with the box still turned; the flip and the
// return then run side by side.
void UIDeckIcon::StartBackToContainerAnimation() {
    Tavrix::TweenGroup* flip = flipGroupTween.get();
    // Cleared before the flip may be started again below. Otherwise its end would call this method
    // a second time.
    ClearCompletion(flip);
    // A box still turned (sent back from its details, or while it turns)
    // turns to its cover on the way.
    if (flip && (flip->isPlaying() || IsTurned())) flip->StartOut(true);
    if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get()) {
        StopIfPlaying(fan);
        fan->sceneObject()->SetActive(false);
    }
    // StartSlideOutAnimation leaves this object inactive, so it is switched on again for the
    // return.
    if (Engine::RectTransform* d = depth.get()) d->sceneObject()->SetActive(true);
    // From here until FinishHideDetails, Update keeps the return aimed at the slot, clicks on the
    // box are ignored and the play button is accepted despite the ANIMATING state.
    isPositionChanging_ = true;
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) {
        SetCompletion(expand, Completion::Keyed(this, 31, [this] { ShowHand(false); }));
        expand->StartOut(true);
    }
    Dispatch(MainMenuOverlayEvent::HIDE_DECK_OVERLAY);
    // Without an expand group no completion will come, so the box goes into its slot at once,
    // after the overlay has been told to hide.
    if (!expandGroupTween) ShowHand(false);
}

// The moves a round and the editors give the box, stopped where they are:
// one still running once the box is back in its slot would carry it off
// again, in the slot's own coordinates.
void UIDeckIcon::StopRoundMoves() {
    // StopIfPlaying also drops their completions, so a slide or a result move cut short here never
    // raises its event. goBackToContainerTween is not in the list;
    // FastForwardBackToContainerAnimation stops it separately.
    Tavrix::TweenBase* const moves[] = {
        slideOutTween.get(),        showForResultScreenTween.get(),
        hideCardsTween.get(),       hideCardsFullScreenTween.get(),
        hideCardsHintTween.get(),   hideCardsHintFullScreenTween.get(),
        hideCardsScaleHintTween.get(), customizeShowForCardEditionTween.get(),
        customizeMoveForCoverCustomizationTween.get()};
    for (Tavrix::TweenBase* t : moves)
        StopIfPlaying(t);
}

// Puts the box under its slot and then restores the featured look. The round's moves are stopped
// before the reparenting, since their targets belong to the old parent's coordinates.
void UIDeckIcon::ShowHand(bool immediately) {
    ClearCompletion(expandGroupTween.get());
    StopRoundMoves();
    if (UIDeckContainer* slot = deckContainer_.value().get()) {
        transform()->SetParent(slot->transform(), true);
        FitToParent();
        // Back in the slot: whatever moved the box meanwhile, it rests there.
        ForceFinalPosition();
    }
    Tavrix::TweenGroup* cleanup = featuredCleanupGroupTween.get();
    // Nothing is left to wait for without a cleanup group, so the return ends here.
    if (!cleanup) {
        FinishHideDetails();
        return;
    }
    // The cleanup group still plays in, but nobody waits for it: its completion is cleared first,
    // so FinishHideDetails runs once, now, and not again at the group's end.
    if (immediately) {
        ClearCompletion(cleanup);
        cleanup->StartIn(true);
        FinishHideDetails();
        return;
    }
    SetCompletion(cleanup, Completion(this, &UIDeckIcon::FinishHideDetails));
    cleanup->StartIn(true);
}

// The state and the flag are settled before the event goes out, so a listener that asks the box
// finds it closed and clickable.
void UIDeckIcon::FinishHideDetails() {
    ClearCompletion(featuredCleanupGroupTween.get());
    setCurrentState(State::COVER);
    isPositionChanging_ = false;
    DispatchDeckEvent(DeckEvent::DECK_DESELECTED);
}

// Does in one call what closing does over several animations, from whatever point the box has
// reached, and ends in ShowHand like the animated return.
void UIDeckIcon::FastForwardBackToContainerAnimation() {
    // Whatever was still running ends where a return would leave it, without
    // its completion: the box is put back now.
    if (Tavrix::TweenGroup* cleanup = featuredCleanupGroupTween.get(); cleanup && cleanup->isPlaying())
        StopIfPlaying(cleanup);
    TurnToCoverNow();
    // With the flag down, a later EndCoverCustomziation does nothing to a box already put away.
    coverEditing_ = false;
    StopRoundMoves();
    if (Tavrix::TweenBase* t = goBackToContainerTween.get()) StopIfPlaying(t);
    if (Engine::RectTransform* d = depth.get()) d->sceneObject()->SetActive(true);
    // Out means towards the start position. The slot therefore becomes the start and the box's
    // present place the end, both in the parent the box still has; ShowHand changes that parent
    // only afterwards.
    if (Tavrix::TweenTransformPosition* d = depthTween.get()) {
        const Engine::Vector2 at = rectTransform()->anchoredPosition();
        d->endPosition = Engine::Vector3(at.x, at.y, 0);
        const Engine::Vector2 slot = SlotPositionInCurrentParent();
        d->startPosition = Engine::Vector3(slot.x, slot.y, 0);
    }
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) {
        // The completion may still be the ShowHand of an animated return. It is dropped because
        // ShowHand is called directly below.
        ClearCompletion(expand);
        expand->FastForwardOut(true);
    }
    ShowHand(true);
    isPositionChanging_ = false;
    Dispatch(MainMenuOverlayEvent::HIDE_DECK_OVERLAY);
}

// --- playing ---

void UIDeckIcon::OnPlayButtonClicked() {
    // A press while the box opens or turns is ignored, but one during its flight back to the slot
    // goes through; StartPlayAnimation handles that case.
    if (currentState_ == State::ANIMATING && !isPositionChanging_) return;
    DispatchDeckEvent(DeckEvent::PLAY_DECK);
}

// Every way through ends in onPlayAnimationComplete. What differs is how the box gets to show its
// cover: at once when it already does, by animation from the details or from a return under way,
// and by a jump when it is still opening.
void UIDeckIcon::StartPlayAnimation() {
    if (isPositionChanging_) {
        UIDeckContainer* slot = deckContainer_.value().get();
        // ShowHand has already reparented the box in this case, and only the featured cleanup is
        // still running.
        const bool inSlot = slot && transform()->parent() == slot->transform();
        if (inSlot) {
            // Its return is all but done: the round starts from the slot.
            onPlayAnimationComplete.Raise(this);
            return;
        }
        // The play button while the box flies back: it comes back to the
        // middle, already showing its cover, and the round starts from there.
        isPositionChanging_ = false;
        if (Tavrix::TweenGroup* expand = expandGroupTween.get()) {
            // Replacing the completion is what calls off the return. The old handler, ShowHand,
            // would have put the box into its slot.
            SetCompletion(expand, Completion(this, &UIDeckIcon::OnPlayFlipDone));
            expand->StartIn(true);
        } else {
            OnPlayFlipDone();
        }
        Dispatch(MainMenuOverlayEvent::SHOW_DECK_OVERLAY);
        return;
    }
    // The cover is already showing, so there is nothing to animate. The state stays as it is: a
    // box played from COVER remains in COVER.
    if (currentState_ == State::COVER || currentState_ == State::IN_GAMEPLAY_MODE) {
        onPlayAnimationComplete.Raise(this);
        return;
    }
    // This also catches a box whose details are closing but whose return has not begun, because
    // isPositionChanging_ is not yet set then.
    if (currentState_ == State::ANIMATING) {
        EndOpeningForPlay();
        return;
    }
    setCurrentState(State::ANIMATING);
    if (FanShown()) {
        Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get();
        SetCompletion(fan, Completion(this, &UIDeckIcon::OnPlayCardsHidden));
        fan->StartOut(true);
    } else {
        OnPlayCardsHidden();
    }
}

// Asked to play while still opening: the box stops where a play animation
// would leave it, in the middle and showing its cover.
void UIDeckIcon::EndOpeningForPlay() {
    // Both completions go before any fast-forward, so that neither starts the next step of the
    // opening.
    ClearCompletion(featuredCleanupGroupTween.get());
    ClearCompletion(expandGroupTween.get());
    // A cleanup still playing means the zoom has not begun. StartZoom is called for its move to
    // the container and its overlay event, and the flip it hooks to the expand group is then taken
    // off again.
    if (featuredCleanupGroupTween && featuredCleanupGroupTween->isPlaying()) {
        featuredCleanupGroupTween->FastForwardOut(false);
        StartZoom();
        ClearCompletion(expandGroupTween.get());
    }
    if (Tavrix::TweenGroup* expand = expandGroupTween.get(); expand && expand->isPlaying())
        expand->FastForwardIn(false);
    TurnToCoverNow();
    OnPlayFlipDone();
}

// Leaves the box facing front without animation: the fan is hidden, the flip is taken to its start
// and the cover is shown.
void UIDeckIcon::TurnToCoverNow() {
    if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get()) {
        StopIfPlaying(fan);
        fan->sceneObject()->SetActive(false);
    }
    if (Tavrix::TweenGroup* flip = flipGroupTween.get(); flip && (flip->isPlaying() || IsTurned())) {
        ClearCompletion(flip);
        flip->FastForwardOut(false);
    }
    // The turn happened in a jump, so the remembered angle is brought up to date.
    // SwapFacesWhileTurning then compares the next frame with the angle after the jump.
    lastRotation_ = Tavrix::detail::Wrap360(transform()->localEulerAngles());
    ShowCover();
}

// The second step of playing from the details. A box that already faces front skips the flip.
void UIDeckIcon::OnPlayCardsHidden() {
    Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get();
    if (fan) fan->sceneObject()->SetActive(false);
    ClearCompletion(fan);
    Tavrix::TweenGroup* flip = flipGroupTween.get();
    if (flip && (flip->isPlaying() || IsTurned())) {
        SetCompletion(flip, Completion(this, &UIDeckIcon::OnPlayFlipDone));
        flip->StartOut(true);
    } else {
        OnPlayFlipDone();
    }
}

// The common end of the play routes that moved or turned the box. The state changes before the
// event is raised, so listeners already find IN_GAMEPLAY_MODE.
void UIDeckIcon::OnPlayFlipDone() {
    ClearCompletion(flipGroupTween.get());
    ClearCompletion(expandGroupTween.get());
    setCurrentState(State::IN_GAMEPLAY_MODE);
    onPlayAnimationComplete.Raise(this);
}

// --- the round's moves ---

void UIDeckIcon::StartSlideOutAnimation() {
    Tavrix::TweenAnchoredPosition* slide = slideOutTween.get();
    if (!slide) return;
    // The slide starts wherever the box is and changes only its y. The z values set on the tween
    // are kept.
    const Engine::Vector2 at = rectTransform()->anchoredPosition();
    slide->startPosition = Engine::Vector3(at.x, at.y, slide->startPosition.z);
    slide->endPosition = Engine::Vector3(at.x, OffScreenBelow(), slide->endPosition.z);
    // Once the box is off screen its fan is put away and its depth object hidden, and only then
    // are the listeners told.
    SetCompletion(slide, Completion::Keyed(this, 32, [this] {
                      ClearCompletion(slideOutTween.get());
                      if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get())
                          fan->FastForwardOut(false);
                      if (Engine::RectTransform* d = depth.get()) d->sceneObject()->SetActive(false);
                      onSlideOutAnimationComplete.Raise(this);
                  }));
    slide->StartIn();
}

void UIDeckIcon::StartShowForResultScreenAnimation() {
    Tavrix::TweenAnchoredPosition* show = showForResultScreenTween.get();
    // The event is raised even without a tween, so whoever waits for the result screen is not left
    // waiting.
    if (!show) {
        onShowForResultComplete.Raise();
        return;
    }
    const float x = rectTransform()->anchoredPosition().x;
    // The box rises from below the screen whatever its present y, and keeps its x.
    show->startPosition = Engine::Vector3(x, OffScreenBelow(), show->startPosition.z);
    show->endPosition = Engine::Vector3(x, CoverageY(resultScreenCoverage_), show->endPosition.z);
    // Added rather than set: a handler already on the tween stays until this one clears them all.
    show->onComplete.Add(Completion::Keyed(this, 33, [this] {
        ClearCompletion(showForResultScreenTween.get());
        onShowForResultComplete.Raise();
    }));
    show->StartIn();
}

void UIDeckIcon::StartHideForResultScreenAnimation() {
    Tavrix::TweenAnchoredPosition* show = showForResultScreenTween.get();
    if (!show) return;
    // Played out, the tween runs back to its start, so the off-screen y is worked out afresh
    // before it begins.
    show->startPosition.y = OffScreenBelow();
    show->StartOut();
}

void UIDeckIcon::StartHideCardsAnimation() {
    Tavrix::TweenAnchoredPosition* hide =
        isFullScreen_ ? hideCardsFullScreenTween.get() : hideCardsTween.get();
    // The far end of the depth tween becomes the place where hideCardsTween leaves the box, so a
    // later return sets off from there.
    if (Tavrix::TweenTransformPosition* d = depthTween.get(); d && hideCardsTween)
        d->endPosition = hideCardsTween->endPosition;
    if (!hide) return;
    // From wherever the round left the box: off screen, or peeking.
    const Engine::Vector2 at = rectTransform()->anchoredPosition();
    hide->startPosition = Engine::Vector3(at.x, at.y, hide->startPosition.z);
    hide->StartIn();
}

void UIDeckIcon::StartHideCardsHintInAnimation() {
    Tavrix::TweenAnchoredPosition* hint =
        isFullScreen_ ? hideCardsHintFullScreenTween.get() : hideCardsHintTween.get();
    if (!hint) return;
    // The hint starts from the box's place on the results screen if the round is there, otherwise
    // from below the screen. Without a round to ask, the second applies.
    bool onResults = false;
    if (gameComponents && gameComponents->components())
        if (IRoundProgress* round = gameComponents->components()->TryGet<IRoundProgress>())
            onResults = round->IsOnResultsScreen();
    hint->startPosition.y = onResults ? CoverageY(resultScreenCoverage_) : OffScreenBelow();
    hint->StartIn();
    if (isFullScreen_)
        if (Tavrix::TweenRelativeScale* s = hideCardsScaleHintTween.get()) s->StartIn();
}

void UIDeckIcon::StartHideCardsHintOutAnimation() {
    if (isFullScreen_) {
        if (Tavrix::TweenRelativeScale* s = hideCardsScaleHintTween.get()) s->StartOut(true);
        if (Tavrix::TweenAnchoredPosition* h = hideCardsHintFullScreenTween.get()) h->StartOut(true);
        return;
    }
    if (Tavrix::TweenAnchoredPosition* h = hideCardsHintTween.get()) h->StartOut(true);
}

// Restores only the scale and the flag; from now on the hide and hint moves use the normal tweens
// again.
void UIDeckIcon::FinishFullScreen() {
    isFullScreen_ = false;
    transform()->setLocalScale(Engine::Vector3::one());
}

void UIDeckIcon::StretchToFullScreen(float width, float screenHeight) {
    Engine::RectTransform* rect = rectTransform();
    const float boxWidth = rect->sizeDelta().x;
    // A width of zero would make the scale below a division by zero.
    if (boxWidth <= 0) return;
    const float s = width / boxWidth;
    const float h = rect->rect().height;
    transform()->setLocalScale(Engine::Vector3(s, s, s));
    // Puts the scaled box just under the screen, measured from centre to centre. With width 1200,
    // a box of 300 by 400 and a screen height of 800, s is 4 and the scaled height 1600, so below
    // is (-800 - 1600) / 2 = -1200. The top edge is then at -400, the bottom of the screen.
    const float below = (-screenHeight - s * h) * 0.5f;
    rect->setAnchoredPosition(Engine::Vector2(0, below));
    if (Tavrix::TweenAnchoredPosition* t = showForResultScreenTween.get()) {
        t->startPosition = Engine::Vector3(0, below, 0);
        t->endPosition = Engine::Vector3(0, below, 0);
    }
    // Lets 35 percent of the scaled height show. With the same numbers this is (-480 - 800) / 2 =
    // -640, so the top edge is at 160, which is 560 of 1600 above the bottom of the screen.
    const float hinted = (s * h * -0.3f - screenHeight) * 0.5f;
    if (Tavrix::TweenAnchoredPosition* t = hideCardsHintFullScreenTween.get()) {
        t->startPosition = Engine::Vector3(0, below, 0);
        t->endPosition = Engine::Vector3(0, hinted, 0);
    }
    if (Tavrix::TweenAnchoredPosition* t = hideCardsFullScreenTween.get())
        t->startPosition = Engine::Vector3(0, hinted, 0);
    isFullScreen_ = true;
}

// --- cover editing ---

void UIDeckIcon::StartCoverCustomziation() {
    // Editing starts only from settled customising details. The flag keeps a second call out and
    // tells EndCoverCustomziation that there is something to end.
    if (currentState_ != State::CUSTOMIZE_DETAILS || coverEditing_) return;
    coverEditing_ = true;
    if (CustomDeckData* custom = customDeck(); custom && !custom->customTitle())
        custom->setCustomTitle(LanguageUtil::GetLocalizedString(LanguageUtil::UNDEFINED));
    if (Tavrix::TweenAnchoredPosition* move = customizeMoveForCoverCustomizationTween.get())
        move->StartIn();
    // Set before StartFlipAnimation, which leaves the completion to its caller. The box shows its
    // details here, so that call turns it to the cover.
    SetCompletion(flipGroupTween.get(), Completion::Keyed(this, 34, [this] {
                      ClearCompletion(flipGroupTween.get());
                      setCurrentState(State::CUSTOMIZE_COVER);
                  }));
    setCurrentState(State::ANIMATING);
    StartFlipAnimation();
}

void UIDeckIcon::EndCoverCustomziation() {
    if (!coverEditing_) return;
    coverEditing_ = false;
    if (Tavrix::TweenAnchoredPosition* move = customizeMoveForCoverCustomizationTween.get())
        move->StartOut();
    // The same flip step as at the start of editing, but now the box faces front, so it turns to
    // the details.
    SetCompletion(flipGroupTween.get(), Completion::Keyed(this, 35, [this] {
                      ClearCompletion(flipGroupTween.get());
                      setCurrentState(State::CUSTOMIZE_DETAILS);
                  }));
    setCurrentState(State::ANIMATING);
    StartFlipAnimation();
    // The mask, its image and the custom background are on only while the cover is a photo.
    const bool photo = HasPhotoCover();
    if (Engine::Mask* mask = coverMask.get()) mask->setEnabled(photo);
    if (Engine::Image* image = coverMaskImage.get()) image->setEnabled(photo);
    if (Engine::SceneObject* bg = customCoverBg.get()) bg->SetActive(photo);
    CustomDeckData* custom = customDeck();
    Engine::RawImage* coverImage = cover.get();
    // Only a photo cover has a placement to save.
    if (!photo || !custom || !coverImage) return;
    Engine::RectTransform* r = coverImage->rectTransform();
    CustomDeckSerializedData& saved = custom->customDeckSerializedData;
    // Position, rotation and scale are all stored before NotifyChange, so listeners never see a
    // placement half updated.
    saved.customCoverPosition = r->anchoredPosition();
    saved.customCoverRotation = Tavrix::detail::Wrap360(r->eulerAngles());
    saved.customCoverScale = r->localScale();
    custom->NotifyChange();
}

// --- per frame ---

void UIDeckIcon::Update() {
    // A box sent back from its details turns while it returns, in its old state.
    if (currentState_ == State::ANIMATING || isPositionChanging_) SwapFacesWhileTurning();
    if (isPositionChanging_) FollowSlotWhileReturning();
    UpdateDepthParallax();
    ReadKeys();
}

// At 270 degrees the box is edge-on, and the faces change as the angle crosses it. A turn from 0
// to -180 reads as 360 falling to 180: going from 280 to 260 shows the details, from 260 to 280
// the cover. Testing the side rather than the exact angle catches a crossing between two frames.
// The test for current above 1 keeps a box arriving at 0 from showing its details, and the test
// for last not 0 keeps the first frame of a turn, say 0 to 355, from counting as a crossing.
void UIDeckIcon::SwapFacesWhileTurning() {
    const float last = lastRotation_.value().y;
    const Engine::Vector3 now = transform()->localEulerAngles();
    const float current = Positive(now.y);
    if (last > 270 && current <= 270 && current > 1) {
        ShowDetails();
        if (Engine::Image* sticker = newCardsSticker.get()) sticker->sceneObject()->SetActive(false);
    } else if (last < 270 && current >= 270 && last != 0) {
        ShowCover();
    }
    lastRotation_ = Tavrix::detail::Wrap360(now);
}

void UIDeckIcon::FollowSlotWhileReturning() {
    // A return plays towards the start position, so rewriting it each frame moves the target along
    // with the slot. The other tween is looked at only when this one is not playing.
    if (Tavrix::TweenTransformPosition* d = depthTween.get(); d && d->isPlaying()) {
        const Engine::Vector2 slot = SlotPositionInCurrentParent();
        d->startPosition = Engine::Vector3(slot.x, slot.y, 0);
    } else if (Tavrix::TweenAnchoredPosition* g = goBackToContainerTween.get(); g && g->isPlaying()) {
        const Engine::Vector2 slot = SlotPositionInCurrentParent();
        g->startPosition = Engine::Vector3(slot.x, slot.y, 0);
    }
}

void UIDeckIcon::UpdateDepthParallax() {
    Engine::RectTransform* d = depth.get();
    IDeckRowScroll* row = freezableScroll_.value().get();
    // Nothing shifts while the row is frozen or the depth object is inactive; the last offset
    // stays.
    if (!d || !d->sceneObject()->activeInHierarchy() || !row || row->isFreezed()) return;
    // Guards the division below.
    if (depthPositionTriggerThreshold == 0) return;
    const Engine::Vector2 centre(Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f);
    Engine::Vector2 local;
    if (!Engine::ScreenPointToLocalPointInRectangle(
            rectTransform(), centre, ProjectionFor(uiCamera_.value().get(), transform()), local))
        return;
    // The offset grows with the distance from the box to the middle of the screen and is then
    // held. With a threshold of 400, a local y of 200 gives 0.5, half of depthMaxPositionChange
    // along depthVector; 400 and beyond give the full shift.
    const float a = Engine::Mathf::Clamp(local.y / depthPositionTriggerThreshold, -1.0f, 1.0f);
    d->setAnchoredPosition(depthVector * (depthMaxPositionChange * a));
}

// --- pointer ---

void UIDeckIcon::OnPointerClick(Engine::PointerEventData&) {
    // The click only announces the choice. The state does not change here, so opening waits for
    // StartShowDetailsAnimation.
    if (isPositionChanging_ || currentState_ != State::COVER) return;
    DispatchDeckEvent(DeckEvent::DECK_SELECTED);
    PlaySound(int(SoundID::DeckSelect));
}

// The box receives the press itself, so it hands it on to handlers above it. The search begins at
// the parent; beginning at the box would call this method again.
void UIDeckIcon::OnPointerDown(Engine::PointerEventData& eventData) {
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

void UIDeckIcon::OnPointerUp(Engine::PointerEventData& eventData) {
    if (Engine::Transform* parent = transform()->parent())
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerUpHandler>(
            parent->sceneObject(), eventData, &Engine::IPointerUpHandler::OnPointerUp);
}

// --- the rest ---

void UIDeckIcon::PlayBoredomTween() {
    // An empty list has no valid index to draw, so it returns first. An empty entry in the list
    // simply plays nothing.
    if (boredomTweens.empty()) return;
    const int pick = Engine::Random::Range(0, int(boredomTweens.size()));
    if (Tavrix::TweenBase* t = boredomTweens[std::size_t(pick)].get()) t->StartIn();
}

// In is the opened end of the expand group and out the closed one; this and ForceInitialScale jump
// to them without animation.
void UIDeckIcon::ForceFinalScale() {
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) expand->FastForwardIn(false);
}

void UIDeckIcon::ForceInitialScale() {
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) expand->FastForwardOut(false);
}

void UIDeckIcon::ForceToContainer() {
    if (UIDeckContainer* slot = deckContainer_.value().get()) {
        transform()->SetParent(slot->transform(), true);
        FitToParent();
    }
}

// The anchored position covers only x and y, so the depth left by the zoom is cleared separately.
// The local position is read after the first step, so it keeps the new x and y.
void UIDeckIcon::ForceFinalPosition() {
    rectTransform()->setAnchoredPosition(Engine::Vector2(0, 0));
    Engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition(Engine::Vector3(p.x, p.y, 0));
}

// The slot comes first, because the resting position is relative to the parent. Unlike
// FastForwardBackToContainerAnimation, this sends no overlay event of its own.
void UIDeckIcon::Reset() {
    ForceToContainer();
    ForceFinalPosition();
    if (Tavrix::TweenGroup* expand = expandGroupTween.get()) expand->FastForwardOut(false);
    ShowCover();
    setCurrentState(State::COVER);
}

}  // namespace Charadix
