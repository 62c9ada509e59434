/*
 * Turns the round's events into changes on two alternating cards and on the card screens shown
 * between rounds. Events arrive through one subscription table: set-up events store the deck and
 * settings, and later events act on the current card. A card screen is shown in steps, from an
 * optional overlay load through its own animation to a restart card parked at the bottom edge.
 * Swiping that card up, or finishing the screen's own task, leads to a restart event, which comes
 * back through the same table as the next set-up. The time-up, hiding and gliding flags link these
 * handlers, so each is reset where the next stage begins.
 */
#include "game/round/screens/ui_card_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/os/vibration.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/presentation/actions/action_manager.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/sound/sound_manager.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/deckassets/deck_texture_commands.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/sound/sound_id.h"
#include "game/round/screens/popup_showing.h"
#include "game/round/settings/gameplay_manager.h"

namespace Charadix {

using Engine::Vector2;
using Tavrix::Event;

namespace {

// Gives null for an event of another class, so a handler must test the result before it reads any
// field.
GameplayEvent* AsGameplay(Event& e) {
    return dynamic_cast<GameplayEvent*>(&e);
}

// The fallback is a static string because the function returns a reference, which has to outlive
// the call when the event carries no card text.
const std::string& CardTextOf(Event& e) {
    static const std::string none;
    GameplayEvent* g = AsGameplay(e);
    return g ? g->cardText() : none;
}

void SetActive(Engine::Component* c, bool on) {
    if (c) c->sceneObject()->SetActive(on);
}

void BringToFront(Engine::Component* c) {
    if (c) c->transform()->SetAsLastSibling();
}

}  // namespace

// --- life ------------------------------------------------------------------

Tavrix::GameComponents* UICardManager::registry() const {
    return gameComponents ? gameComponents->components() : nullptr;
}

// Null until a set-up event has delivered the settings, so callers test it before use.
GameplayManager* UICardManager::gameplayManager() const {
    return gameplayManager_.value().get();
}

// Has to run before the first Listen(true): Listen does nothing while the dispatcher is null, and
// the presenter would then receive no events. A missing registry is an exception here, since
// nothing below works without it.
void UICardManager::Awake() {
    Tavrix::GameComponents* components = registry();
    if (!components)
        throw Engine::NullReferenceException(
            "The round screen's presenter has no components provider with a registry.");
    eventDispatcher_ = &components->Get<Tavrix::EventDispatcher>();
    soundManager_ = &components->Get<Tavrix::SFX::SoundManager>();
    SetActive(card1.get(), false);
    SetActive(card2.get(), false);
    if (resultScreen) resultScreen->SetActive(false);
    // The granted handler is added here and removed in OnDestroy, so it survives the presenter
    // being switched off, whereas the declined handler follows OnEnable and OnDisable.
    if (permissionsScreen)
        permissionsScreen->onRightsGranted.Add({this, &UICardManager::OnRightsGranted});
    if (snowEffectLeaveTween) snowEffectLeaveTween->onComplete.Add({this, &UICardManager::OnSnowLeft});
    // Keeps the flake size as built. OnSetPositionShown writes a scaled size into the particle
    // system for each round, and scaling that one again would compound.
    if (snowEffect) snowSize_ = snowEffect->main().startSize;
}

void UICardManager::OnEnable() {
    if (permissionsScreen)
        permissionsScreen->onRightsDeclined.Add({this, &UICardManager::OnRightsDeclined});
    Listen(true);
}

// Besides unsubscribing, this closes what the round may have left open: the current card screen,
// the settings' effects and the snow.
void UICardManager::OnDisable() {
    if (permissionsScreen)
        permissionsScreen->onRightsDeclined.Remove({this, &UICardManager::OnRightsDeclined});
    Listen(false);
    if (CardScreen* screen = currentScreen()) screen->SetActive(false);
    if (GameplayManager* settings = gameplayManager()) settings->Clean();
    SetSnowActive(false);
}

void UICardManager::OnDestroy() {
    if (permissionsScreen)
        permissionsScreen->onRightsGranted.Remove({this, &UICardManager::OnRightsGranted});
    if (snowEffectLeaveTween)
        snowEffectLeaveTween->onComplete.Remove({this, &UICardManager::OnSnowLeft});
    for (UICard* card : {card1.get(), card2.get()})
        if (card) RemoveRestartHandlers(*card);
}

// Subscribes or unsubscribes the whole table. The flag makes a repeated call with the same value
// do nothing, so no handler is registered twice, and it stays false if there is no dispatcher yet.
void UICardManager::Listen(bool on) {
    Tavrix::EventDispatcher* d = eventDispatcher_;
    if (!d || on == listening_.value()) return;
    listening_ = on;
    using Handler = void (UICardManager::*)(Event&);
    // One table serves both directions, so what is added is exactly what is removed. INIT_GAMEPLAY
    // and RESTART_LEVEL share a handler: the restart that SendRestartLevel dispatches sets this
    // presenter up again too.
    const std::pair<const char*, Handler> table[] = {
        {GameplayEvent::SHOW_NEW_CARD, &UICardManager::OnShowNewCard},
        {GameplayEvent::SHOW_INITIAL_CARD, &UICardManager::OnShowInitialCard},
        {GameplayEvent::SHOW_INSTRUCTION, &UICardManager::OnShowInstruction},
        {GameplayEvent::UPDATE_CARD_TEXT, &UICardManager::OnUpdateCardText},
        {GameplayEvent::UPDATE_TIME, &UICardManager::OnUpdateTime},
        {GameplayEvent::PASSWORD_CORRECT, &UICardManager::OnPasswordCorrect},
        {GameplayEvent::PASSWORD_PASSED, &UICardManager::OnPasswordPassed},
        {GameplayEvent::TIMES_UP, &UICardManager::OnTimesUp},
        {GameplayEvent::SHOW_RESULT_SCREEN, &UICardManager::OnShowResultScreen},
        {GameplayEvent::SHOW_CAMERA_PERMISSION_SCREEN, &UICardManager::OnShowPermissionScreen},
        {GameplayEvent::SHOW_EVENT_SCREEN, &UICardManager::OnShowEventScreen},
        {GameplayEvent::INIT_GAMEPLAY, &UICardManager::OnRoundSetUp},
        {GameplayEvent::RESTART_LEVEL, &UICardManager::OnRoundSetUp},
        {RecordingEvent::RECORDING_STARTED, &UICardManager::OnRecordingStarted},
        {DeckEvent::HIDE_CARDS, &UICardManager::OnHideCards},
        {GameplayEvent::SET_POSITION_SHOWN, &UICardManager::OnSetPositionShown},
        {GameplayEvent::FINISH_EVENT_CONFIG, &UICardManager::OnFinishEventConfig},
        {GameplayEvent::BACK_TO_MAIN_MENU, &UICardManager::OnBackToMainMenu},
        {GameplayEvent::BACK_TO_MAIN_MENU_COUNTDOWN_STARTED,
         &UICardManager::OnBackToMainMenuCountdownStarted},
    };
    Tavrix::EventDispatcherExtensions::Listen(*d, this, table, on);
}

// --- cards -----------------------------------------------------------------

UICard* UICardManager::GetNextCard() {
    // Asking for a card also ends the hiding state that OnHideCards sets and the delayed call in
    // OnShowInstruction tests.
    isHiding_ = false;
    // With card1 current this gives card2, and with card2 current it gives card1. With no current
    // card, as after a return to the menu, it gives card1. The caller stores the result in
    // currentCard_; until then a second call gives the same card.
    return currentCard() == card1.get() ? card2.get() : card1.get();
}

// Common start for the round's first card and for the restart card. It leaves the card centred in
// its normal state with no timer; the caller then starts the entrance that moves or scales it.
void UICardManager::InitialCardSetUp(UICard& card) {
    card.sceneObject()->SetActive(true);
    card.SetNormal();
    card.SetText(placeOnForehead.GetLocalizedString());
    card.HideTime();
    card.SetInstruction(nullptr);
    card.rectTransform()->setAnchoredPosition(Vector2(0, 0));
    // The first card is where the players learn which keys tilt the device.
    if (card.keysHint) card.keysHint->setText(tiltKeys.GetLocalizedString());
    card.ShowKeysHint(true);
}

void UICardManager::OnShowNewCard(Event& e) {
    ShowNewCard(CardTextOf(e));
}

// Swaps the current card for the other one. If the current card is still sliding in, the swap
// waits for the end of the slide. When "B" and then "C" arrive during one slide, the second
// assignment replaces the first callback and only "C" is shown.
void UICardManager::ShowNewCard(const std::string& text) {
    if (UICard* current = currentCard()) {
        if (current->IsAnimating()) {
            // Shown when the slide completes; a later card replaces this one.
            Engine::Ref<UICardManager> self(this);
            // Presenter and card are captured as references and tested when the callback runs,
            // because the slide may end after either has gone.
            Engine::Ref<UICard> card(current);
            current->onAnimationComplete = UICard::Callback([self, card, text] {
                if (card) card->onAnimationComplete = nullptr;
                if (self) self->ShowNewCard(text);
            });
            return;
        }
        // Drops a callback left from an earlier wait, so that the leaving card cannot bring up an
        // old word.
        current->onAnimationComplete = nullptr;
        current->HideCard();
    }
    UICard* card = GetNextCard();
    if (!card) return;
    currentCard_ = card;
    card->sceneObject()->SetActive(true);
    card->SetText(text);
    card->ShowNewCard();
    // This card may have been the restart card before; during play its drags must go up to the
    // round container again.
    card->interceptDrags = false;
    // Set by OnTimesUp, which changes no card itself. The next card shown is therefore the closing
    // one: buzzer instead of the card sound, the time-up colour, no timer and, through the return
    // further down, no decorators.
    if (isTimesUp_) {
        if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::RoundEndBuzzer);
        card->SetTimesUp();
        card->HideTime();
    } else {
        if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::CardNew);
        card->SetNormal();
    }
    Engine::Ref<UICardManager> self(this);
    // The current card is looked up when the callback runs, so the one raised is whichever is
    // current at the swap point.
    card->onAnimtionSwapPointReached = UICard::Callback([self] {
        if (self) BringToFront(self->currentCard());
    });
    if (isTimesUp_) return;
    if (GameplayManager* settings = gameplayManager()) {
        // Applied in order; the one-time ones are gone after this card.
        std::vector<GameplayManager::CardDecorator> decorators = settings->decoratorList;
        // Loops over a copy, so a decorator that changes the settings' list does not invalidate
        // the iteration. With one lasting and one one-time decorator, both run on this card and
        // only the lasting one remains for the next.
        for (const auto& d : decorators)
            if (d.decorator) d.decorator(*card);
        std::erase_if(settings->decoratorList,
                      [](const GameplayManager::CardDecorator& d) { return d.oneTime; });
    }
}

// Starts the round's cards afresh: clearing the time-up flag here keeps the first word after a
// finished round from appearing as a closing card.
void UICardManager::OnShowInitialCard(Event&) {
    UICard* card = GetNextCard();
    if (!card) return;
    currentCard_ = card;
    InitialCardSetUp(*card);
    card->ShowForLevelStart();
    isTimesUp_ = false;
    if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::InstructionCard);
}

// Shows the instruction on the card already present, as a picture with the word emptied or else as
// the event's text, and asks for the countdown after the delay. Settings may be null; the default
// delay then applies.
void UICardManager::OnShowInstruction(Event& e) {
    GameplayManager* settings = gameplayManager();
    if (UICard* card = currentCard()) {
        if (settings && settings->instructionImage) {
            card->SetInstruction(settings->instructionImage);
            card->SetText("");
        } else {
            card->SetText(CardTextOf(e));
        }
        // Held upright from the start (as the keys leave a desktop device),
        // the players never see the card that asks for the forehead: the
        // keys that tilt the device are told here, before the first word.
        if (card->keysHint) card->keysHint->setText(tiltKeys.GetLocalizedString());
        card->ShowKeysHint(true);
    }
    isTimesUp_ = false;
    if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::GetReady);
    const float delay = settings ? settings->instructionDelay : GameplayManager::kInstructionDelay;
    // Never cancelled: a swipe away or a return to the menu during the
    // delay is caught by the checks when it runs.
    Engine::Ref<UICardManager> self(this);
    Tavrix::Delayed::Call(delay, Tavrix::Call::Delegate([self] {
        // Covers the ways the round can end during the delay: OnHideCards sets the hiding flag,
        // and OnBackToMainMenu clears the current card.
        if (!self || self->isHiding_ || !self->currentCard()) return;
        if (Tavrix::EventDispatcher* d = self->eventDispatcher_) {
            GameplayEvent start(GameplayEvent::START_COUNTDOWN, self->deckData_.value());
            d->Dispatch(start);
        }
        // The card is looked up again because the listeners of START_COUNTDOWN have just run and
        // may have changed or cleared it.
        if (UICard* card = self->currentCard()) card->SetInstruction(nullptr);
    }));
    if (permissionsScreen && permissionsScreen->sceneObject()->activeInHierarchy())
        permissionsScreen->Hide();
}

void UICardManager::OnUpdateCardText(Event& e) {
    UICard* card = currentCard();
    if (!card) return;
    card->SetText(CardTextOf(e), Look::TypeRole::Countdown);
    // The pop comes after the text, since SetText resets the word's scale and ends a running pop.
    card->AnimateText();
}

void UICardManager::OnUpdateTime(Event& e) {
    UICard* card = currentCard();
    GameplayEvent* g = AsGameplay(e);
    if (card && g) card->SetTime(g->time());
}

// Changes only the face and the word of the current card; the next word comes with its own
// SHOW_NEW_CARD event. Unlike a pass, a correct answer also vibrates.
void UICardManager::OnPasswordCorrect(Event&) {
    UICard* card = currentCard();
    if (!card) return;
    card->SetText(correct.GetLocalizedString());
    card->SetCorrect();
    Engine::Vibration::Vibrate();
}

void UICardManager::OnPasswordPassed(Event&) {
    UICard* card = currentCard();
    if (!card) return;
    card->SetText(pass.GetLocalizedString());
    card->SetPassed();
}

void UICardManager::OnTimesUp(Event&) {
    isTimesUp_ = true;
    // Ends the event mode's effects.
    if (GameplayManager* settings = gameplayManager()) settings->Clean();
}

// --- the round's set-up ----------------------------------------------------

void UICardManager::OnRoundSetUp(Event& e) {
    // Prepares both cards, not just the current one, because play alternates between them. The
    // stored deck and settings are also what SendRestartLevel passes on for the following round.
    GameplayEvent* g = AsGameplay(e);
    if (!g) return;
    deckData_ = g->deckData;
    gameplayManager_ = g->gameplayManager;
    const DeckData* deck = deckData_.value().get();
    // Stays empty when the deck has no card text attributes; an empty override leaves the card's
    // own text colour in place.
    std::optional<ColorWrapper> text;
    if (deck && deck->cardTextAttributes) text = deck->cardTextAttributes->foregroundColor;
    for (UICard* card : {card1.get(), card2.get()}) {
        if (!card) continue;
        // A word still waiting for the end of a slide belongs to the previous round and must not
        // appear in this one.
        card->onAnimationComplete = nullptr;
        if (deck)
            card->OverrideColors(deck->cardColorNormal, deck->cardColorCorrect, deck->cardColorPass,
                                 deck->cardColorTimeIsUp, text);
        // The camera picture is off until OnRecordingStarted supplies this round's texture.
        card->SetCameraPreview(nullptr);
        card->SetGameOverlay(deck ? deck->gameOverlay : nullptr);
    }
    if (deck && !deck->cardCopyFontName.empty()) {
        Tavrix::GameComponents* components = registry();
        // Without the asset-pack manager the loader fails as for a missing pack.
        fontLoader_ = std::make_shared<FontLoader>(components ? components->TryGet<AssetPackManager>()
                                                              : nullptr);
        // Cleared before the load starts, so a card screen opened in the meantime gets no font
        // rather than the previous deck's.
        gameFont_ = nullptr;
        Engine::Ref<UICardManager> self(this);
        // The loader is held in a member so that it outlives this function while the font loads.
        // The callback stores the font for the card screens, which get it through their context.
        fontLoader_.value()->LoadFont(deck->deckId(), deck->cardCopyFontName,
                                      deck->cardCopyFontFileName,
                                      FontLoader::OnFontLoaded([self](Engine::Font* font) {
                                          if (!self) return;
                                          self->gameFont_ = font;
                                          for (UICard* card : {self->card1.get(), self->card2.get()})
                                              if (card) card->SetFont(font, self->deckData_.value().get());
                                      }));
    } else {
        gameFont_ = nullptr;
        for (UICard* card : {card1.get(), card2.get()})
            if (card) card->SetDefaultFont();
    }
}

void UICardManager::OnRecordingStarted(Event& e) {
    auto* r = dynamic_cast<RecordingEvent*>(&e);
    if (!r) return;
    // Both cards take the texture, so the camera picture stays when play moves from one card to
    // the other.
    for (UICard* card : {card1.get(), card2.get()})
        if (card) card->SetCameraPreview(r->texture);
}

// --- card screens ----------------------------------------------------------

void UICardManager::OnShowResultScreen(Event& e) {
    GameplayEvent* g = AsGameplay(e);
    // Kept in a member because the screen is initialised only in ContinueShowingScreen, which may
    // have to wait for the overlay.
    pendingResult_ = g ? g->sessionResult() : nullptr;
    ShowCardScreen(ScreenKind::Results, resultScreen.get());
}

void UICardManager::OnShowPermissionScreen(Event&) {
    // Added again for every showing, so a permission taken back in the
    // system's settings and granted once more still restarts the round.
    if (permissionsScreen) {
        // Removing first keeps a single registration: the handler added in Awake may still be
        // there, or OnRightsGranted may have removed it. Two registrations would handle one grant
        // twice.
        permissionsScreen->onRightsGranted.Remove({this, &UICardManager::OnRightsGranted});
        permissionsScreen->onRightsGranted.Add({this, &UICardManager::OnRightsGranted});
    }
    ShowCardScreen(ScreenKind::Permission, permissionsScreen.get());
}

void UICardManager::OnShowEventScreen(Event&) {
    ShowCardScreen(ScreenKind::Name, lumigramScreen.get());
}

// First half of showing a screen: it records which screen and kind are pending, starts the overlay
// load if one is needed, and clears the stage. ContinueShowingScreen does the rest, either at once
// or when the load ends.
void UICardManager::ShowCardScreen(ScreenKind kind, CardScreen* screen) {
    if (!screen) {
        Engine::Debug::LogError("The round screen has no card screen for this step.");
        return;
    }
    // The name screen replaces the previous one immediately, without waiting for the overlay, so
    // no gap is left between the two.
    if (kind == ScreenKind::Name) {
        if (CardScreen* previous = currentScreen(); previous && previous != screen)
            previous->SetActive(false);
        screen->SetActive(true);
    }
    currentScreen_ = screen;
    pendingKind_ = kind;
    DeckData* deck = deckData_.value().get();
    // Loads only if the deck names an overlay and does not hold its sprite yet; a deck that
    // already has it goes straight on.
    const bool loadOverlay = deck && !deck->customCustomizeOverlayIPadPath.empty() &&
                             !deck->customCustomizeOverlayIPadSprite;
    if (loadOverlay) {
        auto command = std::make_shared<LoadCustomOverlaySpriteCommand>(deckData_.value(), false);
        overlayCommand_ = command;
        Engine::Ref<UICardManager> self(this);
        // The screen shows whether the overlay loaded or not.
        auto next = Tavrix::BaseCommand::Callback([self](Tavrix::BaseCommand&) {
            if (self) self->ContinueShowingScreen();
        });
        command->onSuccess.Add(next);
        command->onFail.Add(next);
    }
    // What happens once the overlay's load is under way.
    if (kind != ScreenKind::Name) {
        // Switches off the card that is not current. The current one stays, since for the results
        // it still has to leave the screen visibly.
        UICard* current = currentCard();
        SetActive(current == card1.get() ? card2.get() : card1.get(), false);
    }
    // Starts the snow's way out; OnSnowLeft switches the snow off when the tween completes.
    if (kind == ScreenKind::Results && IsPhotoPrintDeck() && snowEffectLeaveTween)
        snowEffectLeaveTween->StartIn();
    // Comes last because a load that finishes at once would run ContinueShowingScreen inside
    // Execute, which relies on the callbacks and pending state set above.
    if (loadOverlay)
        overlayCommand_.value()->Execute();
    else
        ContinueShowingScreen();
}

void UICardManager::ContinueShowingScreen() {
    overlayCommand_ = nullptr;
    CardScreen* screen = currentScreen();
    if (!screen) return;
    screen->SetActive(true);
    BringToFront(screen);
    // Added before Show, so the end of the show animation cannot be missed. OnScreenShown removes
    // it again.
    screen->onAnimationComplete.Add({this, &UICardManager::OnScreenShown});
    CardScreenContext context;
    context.deck = deckData_.value();
    context.soundManager = soundManager_.value().get();
    context.gameFont = gameFont();
    context.registry = registry();
    context.gameplayManager = gameplayManager_.value();
    if (DeckData* deck = deckData_.value().get())
        context.customOverlay = deck->customCustomizeOverlayIPadSprite.get();
    // Only the results send the current card upwards, while the screen comes in. The same card
    // returns in OnScreenShown.
    if (pendingKind_.value() == ScreenKind::Results) {
        if (UICard* card = currentCard()) card->LeaveScreen();
        context.sessionResult = pendingResult_.value();
    }
    // The context must be complete before Init, and Init must precede Show, so that the screen
    // appears with its content in place.
    screen->Init(context);
    screen->Show();
}

void UICardManager::OnScreenShown() {
    CardScreen* screen = currentScreen();
    // The card that left for the results comes back as the restart card.
    if (pendingKind_.value() == ScreenKind::Results)
        if (UICard* card = currentCard()) card->AbortLeaveScreen();
    // Removed after one run; otherwise a later completion, such as that of hiding, would set up
    // the restart card again.
    if (screen) screen->onAnimationComplete.Remove({this, &UICardManager::OnScreenShown});
    if (Tavrix::EventDispatcher* d = eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*d, DeckEvent::SHOW_FOR_RESULT_SCREEN);
    const ScreenKind kind = pendingKind_;
    if (kind == ScreenKind::Name) SetActive(currentCard(), false);
    // The results reuse the card that left. The other screens take the other card: with card1
    // current, card2 becomes the restart card. For the name screen the old card is switched off
    // first, while currentCard() still points to it.
    if (kind != ScreenKind::Results) currentCard_ = GetNextCard();
    UICard* card = currentCard();
    if (!card) return;
    InitialCardSetUp(*card);
    if (kind != ScreenKind::Results) card->transform()->setLocalScale(Engine::Vector3::one());
    // From here the drags go to this presenter's restart handlers instead of the round container.
    card->interceptDrags = true;
    const LocalizedString& prompt = kind == ScreenKind::Results      ? swipeUpRestartText
                                    : kind == ScreenKind::Permission ? swipeUpNoReplaysText
                                                                     : swipeUpText;
    card->SetSwipeText(prompt.GetLocalizedString());
    card->ShowAsRestart();
    // Shows the prompt and hides the word set by InitialCardSetUp. The word returns once a drag
    // passes the threshold.
    card->ForceRestartDragMode(false);
    BringToFront(card);
    AddRestartHandlers(*card);
    if (kind == ScreenKind::Results) card->SetCameraPreview(nullptr);
}

// --- the restart swipe -----------------------------------------------------

void UICardManager::AddRestartHandlers(UICard& card) {
    // Removing first means a card that serves as the restart card repeatedly still has each
    // handler once, so a drag is not counted twice.
    RemoveRestartHandlers(card);
    card.onBeginDrag.value().Add({this, &UICardManager::OnRestartBeginDrag});
    card.onDrag.value().Add({this, &UICardManager::OnRestartDrag});
    card.onEndDrag.value().Add({this, &UICardManager::OnRestartEndDrag});
}

void UICardManager::RemoveRestartHandlers(UICard& card) {
    card.onBeginDrag.value().Remove({this, &UICardManager::OnRestartBeginDrag});
    card.onDrag.value().Remove({this, &UICardManager::OnRestartDrag});
    card.onEndDrag.value().Remove({this, &UICardManager::OnRestartEndDrag});
}

float UICardManager::DragProgress() const {
    // A share of zero or less (or not a number) would break the division, so any upward drag then
    // counts as complete.
    if (!(fullDragProgress > 0)) return totalDrag_ > 0 ? 1.0f : 0.0f;
    // The drag as a share of the full distance. With a reference height of 1280 and
    // fullDragProgress 0.5, a drag of 320 units gives 320 / 1280 / 0.5 = 0.5. Downward drags clamp
    // to 0.
    return std::clamp(totalDrag_ / Engine::kReferenceHeight / fullDragProgress, 0.0f, 1.0f);
}

float UICardManager::RestartHeight(const UICard& card) const {
    return card.resultCardInitialPosition();
}

void UICardManager::OnRestartBeginDrag(Engine::PointerEventData&) {
    totalDrag_ = 0;
}

void UICardManager::OnRestartDrag(Engine::PointerEventData& eventData) {
    // While the card glides, Update owns its position; a drag writing to it as well would pull it
    // back and forth.
    if (isPositionCorrection_) return;
    UICard* card = currentCard();
    if (!card) return;
    // Distances in the 1280-unit reference height, upwards positive.
    totalDrag_ = totalDrag_ + Engine::PixelsToReferenceUnits(eventData.delta.y);
    const float progress = DragProgress();
    Engine::RectTransform* rect = card->rectTransform();
    // Progress 0 puts the card at its restart height and progress 1 at the centre. With a restart
    // height of -400, progress 0.25 gives -300. The sideways position is left alone.
    rect->setAnchoredPosition(Vector2(rect->anchoredPosition().x, (1 - progress) * RestartHeight(*card)));
    CardScreen* screen = currentScreen();
    if (!screen) return;
    // Testing isHalfHidden along with the threshold starts each animation once per crossing rather
    // than on every drag event. Dragging back below the threshold reverses screen and prompt.
    if (progress > finishGameplayDragProgress && !screen->isHalfHidden()) {
        screen->StartHalfHideAnimation();
        card->SwitchRestartDragMode(true);
    } else if (progress <= finishGameplayDragProgress && screen->isHalfHidden()) {
        screen->StartHalfShowAnimation();
        card->SwitchRestartDragMode(false);
    }
}

void UICardManager::OnRestartEndDrag(Engine::PointerEventData&) {
    if (isPositionCorrection_) return;
    UICard* card = currentCard();
    if (!card) return;
    // Uses the same strict comparison as the drag, so the card goes on to the centre exactly when
    // the screen was being half hidden.
    if (DragProgress() > finishGameplayDragProgress) {
        GlideToCentre();
        RemoveRestartHandlers(*card);
    } else {
        // Not far enough: the card sinks back to its restart height. Its handlers stay, so the
        // players can swipe again.
        targetY_ = RestartHeight(*card);
        direction_ = -1;
        isPositionCorrection_ = true;
    }
}

// Sends the card to the centre and the screen away. It only sets the goal; Update moves the card
// and dispatches the restart on arrival, so nothing here may send one as well.
void UICardManager::GlideToCentre() {
    targetY_ = 0;
    direction_ = 1;
    if (UICard* card = currentCard()) card->interceptDrags = false;
    if (CardScreen* screen = currentScreen()) screen->Hide();
    if (Tavrix::EventDispatcher* d = eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*d, DeckEvent::HIDE_FOR_RESULT_SCREEN);
    isPositionCorrection_ = true;
}

void UICardManager::Update() {
    if (!isPositionCorrection_) return;
    UICard* card = currentCard();
    if (!card) return;
    Engine::RectTransform* rect = card->rectTransform();
    Vector2 at = rect->anchoredPosition();
    float y = at.y + Engine::Time::deltaTime() * float(direction_.value()) * correctionSpeed;
    // Clamps at the target in the direction of travel: moving up from -10 by 20 units gives 0, not
    // 10.
    y = direction_ > 0 ? std::min(y, targetY_.value()) : std::max(y, targetY_.value());
    rect->setAnchoredPosition(Vector2(at.x, y));
    // Exact comparison is sound here, because the clamp returns the target value itself once it is
    // reached.
    if (y != targetY_) return;
    isPositionCorrection_ = false;
    // A target of 0 is the centre, so the round restarts. A card that sank back to its restart
    // height merely stops. The glide flag is already cleared when the restart is dispatched, so
    // its listeners find the glide finished.
    if (targetY_ == 0) {
        isTimesUp_ = false;
        SendRestartLevel();
    }
}

void UICardManager::SendRestartLevel() {
    Tavrix::EventDispatcher* d = eventDispatcher_;
    if (!d) return;
    GameplayEvent restart(GameplayEvent::RESTART_LEVEL, deckData_.value(), gameplayManager_.value());
    d->Dispatch(restart);
}

// --- the permission screen's answers and the name screen -------------------

void UICardManager::OnRightsGranted() {
    // One grant is enough for this showing; OnShowPermissionScreen adds the handler again for the
    // next.
    if (permissionsScreen)
        permissionsScreen->onRightsGranted.Remove({this, &UICardManager::OnRightsGranted});
    if (CardScreen* screen = currentScreen()) screen->StartHalfHideAnimation();
    UICard* card = currentCard();
    if (!card) return;
    card->SwitchRestartDragMode(true);
    if (IsPhotoPrintDeck()) {
        // The round goes on to the name screen, which takes this one's place.
        isTimesUp_ = false;
        SendRestartLevel();
    } else {
        GlideToCentre();
    }
    // Looked up afresh, since the restart dispatched above runs its listeners at once and may have
    // changed the current card.
    if (UICard* c = currentCard()) RemoveRestartHandlers(*c);
}

void UICardManager::OnRightsDeclined() {
    // The permission screen stays; the popup reminds the players why it asks.
    ShowPopupByName(registry(), GRANT_PERMISSIONS_REMINDER_POPUP);
}

// Does for the name screen what a completed swipe does: half hides the screen, brings the word
// back and lets the card glide. The restart handlers go, so a drag cannot interfere.
void UICardManager::OnFinishEventConfig(Event&) {
    UICard* card = currentCard();
    if (!card) return;
    if (CardScreen* screen = currentScreen()) screen->StartHalfHideAnimation();
    card->SwitchRestartDragMode(true);
    // One "RESTART_LEVEL", when the card reaches the centre: sent at once as
    // well, it would set every listener's round up a second time while the
    // round already waits for the player to stand upright.
    GlideToCentre();
    isTimesUp_ = false;
    RemoveRestartHandlers(*card);
}

// --- leaving ---------------------------------------------------------------

void UICardManager::OnHideCards(Event&) {
    // Also stops a pending instruction from starting the countdown, until GetNextCard clears the
    // flag.
    isHiding_ = true;
    // The round screen slides away to the menu: a glide still under way
    // must not restart the round on its arrival.
    isPositionCorrection_ = false;
    if (resultScreen) {
        // The handler goes before the abort: if aborting reported a completion, OnScreenShown
        // would raise a restart card while the round screen is leaving.
        resultScreen->onAnimationComplete.Remove({this, &UICardManager::OnScreenShown});
        resultScreen->AbortAnimation();
    }
    if (UICard* card = currentCard()) card->AbortLeaveScreen();
}

void UICardManager::OnBackToMainMenu(Event&) {
    SetActive(card1.get(), false);
    SetActive(card2.get(), false);
    if (UICard* card = currentCard()) {
        card->interceptDrags = false;
        RemoveRestartHandlers(*card);
    }
    // Cleared only after the drag flag and handlers have been taken off the card, which is found
    // through this reference. The next round then begins with card1.
    currentCard_ = nullptr;
    isPositionCorrection_ = false;
    for (UICard* card : {card1.get(), card2.get()})
        if (card) card->SetAnimation(nullptr);
}

void UICardManager::OnBackToMainMenuCountdownStarted(Event&) {
    if (IsPhotoPrintDeck()) SetSnowActive(false);
}

// --- snow ------------------------------------------------------------------

bool UICardManager::IsPhotoPrintDeck() const {
    const DeckData* deck = deckData_.value().get();
    // False before any deck is set, so callers need no check of their own.
    return deck && deck->isChristmasSpecial();
}

void UICardManager::OnSetPositionShown(Event&) {
    if (!IsPhotoPrintDeck()) {
        SetSnowActive(false);
        return;
    }
    // Takes back the leave that ShowCardScreen may have started for the last results, before the
    // snow is shown again.
    if (snowEffectLeaveTween) snowEffectLeaveTween->FastForwardOut(false);
    SetSnowActive(true);
    if (Engine::ParticleSystem* snow = snowEffect.get()) {
        // Positions and speeds are the snow's own units, which the canvas
        // scales; a flake's size is drawn as it is, so it takes the scale
        // here. The flakes start along the whole top edge.
        const float k = std::fabs(snow->transform()->lossyScale().x);
        // Starts from the size kept in Awake, so a built size of 10 at a scale of 0.5 gives 5 in
        // every round. Constant, minimum and curve multiplier are scaled alike, whichever of them
        // the size uses.
        Engine::MinMaxCurve size = snowSize_.value();
        size.constant *= k;
        size.constantMin *= k;
        size.curveMultiplier *= k;
        snow->main().startSize = size;
        if (auto* area = Engine::ComponentCast<Engine::RectTransform>(transform()))
            snow->shape().box.x = area->rect().width;
        // In front of the cards: drawn just after the round screen's canvas.
        auto* renderer = snow->sceneObject()->GetComponent<Engine::ParticleSystemRenderer>();
        // One above the canvas's effective order: a canvas at 3 puts the snow at 4.
        if (Engine::Canvas* canvas = Engine::Canvas::Find(transform()); renderer && canvas)
            renderer->setSortingOrder(canvas->EffectiveSortingOrder() + 1);
        // Clears the previous round's flakes, so that the advance below starts from an empty sky.
        snow->Clear();
        snow->Play();
        // The snow has been falling for a while when the screen shows it.
        const float step = 1.0f / 30;
        // Runs the simulation ahead in small steps within this call; a prewarm of 2 seconds would
        // take about 60 of them. A longer prewarm makes the handler take longer.
        for (float t = 0; t < kSnowPrewarmSeconds; t += step) snow->Simulate(step);
    }
}

void UICardManager::SetSnowActive(bool on) {
    if (snowEffect) snowEffect->sceneObject()->SetActive(on);
}

void UICardManager::OnSnowLeft() {
    SetSnowActive(false);
}

// Points a copied presenter at the cards, screens and snow of its own copy. A scene reference
// added to the class needs a line here too, or the copy may go on driving the original's object.
void UICardManager::RemapReferences(const Engine::CloneMap& map) {
    card1 = map.Remap(card1);
    card2 = map.Remap(card2);
    resultScreen = map.Remap(resultScreen);
    permissionsScreen = map.Remap(permissionsScreen);
    lumigramScreen = map.Remap(lumigramScreen);
    snowEffect = map.Remap(snowEffect);
    snowEffectLeaveTween = map.Remap(snowEffectLeaveTween);
}

}  // namespace Charadix
