/*
 * Carries dispatcher events to one deck box at a time. Awake looks up the services, registers the
 * handler table and hooks the blocker's button and the cover editor; OnDestroy takes the handlers
 * back off the dispatcher and the editor. A selection, a drag start or a move to the animation
 * layer sets currentDeck_, and later events act on that box, not on one they carry. The box is
 * held by a Ref and looked up anew when needed, so with no current box its moves are skipped.
 */
#include "game/menu/deckbox/deck_details_animation_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/system/datetime.h"
#include "engine/ui/selectable.h"
#include "game/common/components_provider.h"
#include "game/content/deckassets/load_sound_from_disk_command.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "framework/sound/sound_manager.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "platform/sdk/vantor_sdk.h"

namespace Charadix {

using Self = DeckDetailsAnimationManager;

// Registered in this order, each at priority 0.
const Self::Listener Self::kListeners[19] = {
    {DeckEvent::DECK_SELECTED, &Self::OnDeckSelected},
    {DeckEvent::DECK_DESELECTED, &Self::OnDeckDeselected},
    {DeckEvent::DECK_DRAG_STARTED, &Self::OnDeckDragStarted},
    {DeckEvent::DECK_DRAG_FINISHED, &Self::OnDeckDragFinished},
    {DeckEvent::LOCK_SELECTION, &Self::OnLockSelection},
    {DeckEvent::UNLOCK_SELECTION, &Self::OnUnlockSelection},
    {DeckEvent::HIDE_CURRENT_DECK, &Self::OnHideCurrentDeck},
    {DeckEvent::SHOW_CURRENT_DECK, &Self::OnShowCurrentDeck},
    {DeckEvent::START_HIDE_CARDS_HINT, &Self::OnStartHideCardsHint},
    {DeckEvent::END_HIDE_CARDS_HINT, &Self::OnEndHideCardsHint},
    {DeckEvent::HIDE_CARDS, &Self::OnHideCards},
    {DeckEvent::RETURN_DECK, &Self::OnReturnDeck},
    {DeckEvent::RETURN_DECK_IMMEDIATLY, &Self::OnReturnDeckImmediately},
    {DeckEvent::SHOW_FOR_RESULT_SCREEN, &Self::OnShowForResultScreen},
    {DeckEvent::HIDE_FOR_RESULT_SCREEN, &Self::OnHideForResultScreen},
    {DeckEvent::START_COVER_CUSTOMIZATION, &Self::OnStartCoverCustomization},
    {DeckEvent::END_COVER_CUSTOMIZATION, &Self::OnEndCoverCustomization},
    {DeckEvent::MOVE_DECK_ICON_TO_ANIMATION_LAYER, &Self::OnMoveDeckIconToAnimationLayer},
    {GameplayEvent::RESTART_LEVEL, &Self::OnRestartLevel},
};

Engine::RectTransform* Self::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

bool Self::clickBlockerOn() const {
    Engine::Image* blocker = clickBlocker.get();
    return blocker && blocker->enabled();
}

void Self::SetBlocker(bool on) {
    if (Engine::Image* blocker = clickBlocker.get()) blocker->setEnabled(on);
}

// Null when the event is not a DeckEvent or its box is gone, so callers must allow for both.
UIDeckIcon* Self::BoxOf(Tavrix::Event& event) {
    auto* deckEvent = dynamic_cast<DeckEvent*>(&event);
    return deckEvent ? deckEvent->deckIcon().get() : nullptr;
}

void Self::Awake() {
    if (Tavrix::GameComponents* registry = components ? components->components() : nullptr) {
        // The dispatcher is taken with Get as a reference, while the sound manager and local data
        // come from TryGet and may be null.
        eventDispatcher_ = &registry->Get<Tavrix::IEventDispatcher>();
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
        localData_ = registry->TryGet<CharadixLocalData>();
    } else {
        Engine::Debug::LogError("The deck event hub has no components provider", this);
    }
    if (eventDispatcher_) {
        for (const Listener& l : kListeners)
            eventDispatcher_.value()->Register(l.name, Tavrix::EventListener(this, l.handler), 0);
        listening_ = true;
    }
    SetBlocker(false);
    if (Engine::Image* blocker = clickBlocker.get()) {
        auto* button = blocker->sceneObject()->GetComponent<Engine::Button>();
        if (!button) {
            button = blocker->sceneObject()->AddComponent<Engine::Button>();
            button->setTransition(Engine::Selectable::Transition::None);
        }
        button->onClick().AddListener(Engine::Delegate<void()>(this, &Self::OnClickBlockerClicked));
    }
    if (ICoverEditor* editor = customizeCovermanager.get()) {
        editor->onDoneClicked().Add(Engine::Delegate<void()>(this, &Self::OnCoverCustomizationEnded));
        editor->onCameraRightsDeclined().Add(
            Engine::Delegate<void()>(this, &Self::OnCameraPermissionsDeclined));
        editor->onStorageRightsDeclined().Add(
            Engine::Delegate<void()>(this, &Self::OnStoragePermissionsDeclined));
        // Remembers which editor holds the delegates: customizeCovermanager is public and may be
        // set anew, and OnDestroy must unhook the same editor.
        hookedEditor_ = editor;
    }
}

void Self::OnEnable() {
    SetBlocker(false);
}

// The delegates and listeners are rebuilt here from the same object and method as in Awake, since
// that pair is what identifies them for removal.
void Self::OnDestroy() {
    if (listening_ && eventDispatcher_)
        for (const Listener& l : kListeners)
            eventDispatcher_.value()->Unregister(l.name, Tavrix::EventListener(this, l.handler));
    listening_ = false;
    if (ICoverEditor* editor = hookedEditor_.value().get()) {
        editor->onDoneClicked().Remove(Engine::Delegate<void()>(this, &Self::OnCoverCustomizationEnded));
        editor->onCameraRightsDeclined().Remove(
            Engine::Delegate<void()>(this, &Self::OnCameraPermissionsDeclined));
        editor->onStorageRightsDeclined().Remove(
            Engine::Delegate<void()>(this, &Self::OnStoragePermissionsDeclined));
    }
    hookedEditor_ = nullptr;
}

// A clone must point to its own blocker and editor, or it would switch those of the hub it was
// copied from.
void Self::RemapReferences(const Engine::CloneMap& map) {
    clickBlocker = map.Remap(clickBlocker);
    customizeCovermanager = map.Remap(customizeCovermanager);
}

// --- operations ---

void Self::MoveDeckToContainer() {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->MoveToContainer(rectTransform());
}

// In any state but DETAILS the tap is swallowed with no effect; the blocker itself is not lowered
// here.
void Self::OnClickBlockerClicked() {
    UIDeckIcon* box = currentDeck_.value().get();
    if (box && box->currentState() == UIDeckIcon::State::DETAILS) box->StartHideDetailsAnimation();
}

void Self::SetAllowClicks(bool value) {
    SetBlocker(!value);
}

// A null box, from an event that carries none, clears the current deck. The blocker is left as it
// was.
void Self::MoveToAnimationLayer(UIDeckIcon* box) {
    currentDeck_ = box;
    if (box) box->MoveToContainer(rectTransform());
}

// --- events ---

void Self::OnDeckSelected(Tavrix::Event& event) {
    // A selection made while locked is dropped, not kept for the unlock.
    if (selectionLocked_) return;
    UIDeckIcon* box = BoxOf(event);
    // Leaves before any state changes, so a box without data neither becomes current here nor
    // raises the blocker.
    if (!box || !box->deckData()) return;
    VantorSdk::CheckUserAuth();
    if (localData_) localData_.value()->SaveLastDeckClick(box->deckData()->deckId(), Engine::DateTime::Now());
    // Must precede the load: the handler runs inside Execute and opens the box, whose zoom calls
    // MoveDeckToContainer, and that reads currentDeck_.
    currentDeck_ = box;
    SetBlocker(true);

    // Synchronous: the deck's own menu sounds, when it has any, are in
    // place before it opens; a deck without them opens the same.
    auto load = std::make_shared<LoadSoundFromDiskCommand>(
        box->deckData(), soundManager_.value().get(), GameplaySoundList::MENU_SOUND_NAMES);
    Engine::Ref<UIDeckIcon> opened(box);
    Engine::Ref<Self> self(this);
    // A raw pointer, because a shared one captured in the command's own callbacks would make the
    // command keep itself alive; load holds it until this method returns.
    LoadSoundFromDiskCommand* command = load.get();
    // One handler for both outcomes; it takes itself off both before opening.
    auto open = [opened, self, command](Tavrix::BaseCommand&) {
        // Removal goes by the key, the command with 1, so an empty body is enough here.
        const auto mine = Tavrix::BaseCommand::Callback::Keyed(command, 1, [](Tavrix::BaseCommand&) {});
        command->onSuccess.Remove(mine);
        command->onFail.Remove(mine);
        if (UIDeckIcon* b = opened.get()) b->StartShowDetailsAnimation(self.get());
    };
    load->onSuccess += Tavrix::BaseCommand::Callback::Keyed(command, 1, open);
    load->onFail += Tavrix::BaseCommand::Callback::Keyed(command, 1, open);
    load->Execute();
}

void Self::OnDeckDeselected(Tavrix::Event&) {
    currentDeck_ = nullptr;
    SetBlocker(false);
}

void Self::OnDeckDragStarted(Tavrix::Event& event) {
    MoveToAnimationLayer(BoxOf(event));
}

// Only the link is dropped; the box stays under whatever parent it has.
void Self::OnDeckDragFinished(Tavrix::Event&) {
    currentDeck_ = nullptr;
}

// A flag, not a count: one unlock undoes any number of locks.
void Self::OnLockSelection(Tavrix::Event&) {
    selectionLocked_ = true;
}

void Self::OnUnlockSelection(Tavrix::Event&) {
    selectionLocked_ = false;
}

// The box stays current after it slides out, so HIDE_CARDS or RETURN_DECK can still reach it
// later.
void Self::OnHideCurrentDeck(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) {
        box->StartSlideOutAnimation();
        box->FinishFullScreen();
    }
    SetBlocker(false);
}

void Self::OnShowCurrentDeck(Tavrix::Event&) {}

void Self::OnStartHideCardsHint(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->StartHideCardsHintInAnimation();
}

void Self::OnEndHideCardsHint(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->StartHideCardsHintOutAnimation();
}

void Self::OnHideCards(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->StartHideCardsAnimation();
    if (Tavrix::SFX::SoundManager* sound = soundManager_.value().get())
        sound->PlaySound(SoundID::DeckSlideIntoBox);
    SetBlocker(true);
}

void Self::OnReturnDeck(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->StartBackToContainerAnimation();
    SetBlocker(true);
}

// Lowered first, so that if the fast-forward sets the blocker through this hub, that setting
// stands.
void Self::OnReturnDeckImmediately(Tavrix::Event&) {
    SetBlocker(false);
    if (UIDeckIcon* box = currentDeck_.value().get()) box->FastForwardBackToContainerAnimation();
}

void Self::OnShowForResultScreen(Tavrix::Event&) {
    UIDeckIcon* box = currentDeck_.value().get();
    if (!box) return;
    // Added before the animation starts, so a completion reported at once is not missed.
    box->onShowForResultComplete.Add(Engine::Delegate<void()>(this, &Self::OnShowForResultComplete));
    box->StartShowForResultScreenAnimation();
}

// Clear drops every subscriber of the box's event, not just the hub. It comes before the dispatch,
// so a listener that starts another show keeps the delegate added then. The completion event goes
// out even when the box is gone.
void Self::OnShowForResultComplete() {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->onShowForResultComplete.Clear();
    if (eventDispatcher_)
        Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_.value(),
                                                    DeckEvent::SHOW_FOR_RESULT_SCREEN_COMPLETE);
}

void Self::OnHideForResultScreen(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->StartHideForResultScreenAnimation();
}

void Self::OnStartCoverCustomization(Tavrix::Event&) {
    UIDeckIcon* box = currentDeck_.value().get();
    if (!box) return;
    // Init hands the editor its box before Show; without an editor the box still starts its
    // customization.
    if (ICoverEditor* editor = customizeCovermanager.get()) {
        editor->Init(box);
        editor->Show();
    }
    box->StartCoverCustomziation();
}

void Self::OnEndCoverCustomization(Tavrix::Event&) {
    OnCoverCustomizationEnded();
}

// Reached from the editor's done click and from END_COVER_CUSTOMIZATION alike; each half runs even
// if the other's object is missing.
void Self::OnCoverCustomizationEnded() {
    if (ICoverEditor* editor = customizeCovermanager.get()) editor->Hide();
    if (UIDeckIcon* box = currentDeck_.value().get()) box->EndCoverCustomziation();
}

void Self::OnMoveDeckIconToAnimationLayer(Tavrix::Event& event) {
    MoveToAnimationLayer(BoxOf(event));
}

void Self::OnRestartLevel(Tavrix::Event&) {
    if (UIDeckIcon* box = currentDeck_.value().get()) box->FinishFullScreen();
}

}  // namespace Charadix
