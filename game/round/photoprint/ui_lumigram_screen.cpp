/*
 * Runs the name screen from its set-up for a deck to its removal. Init applies the deck's look and
 * keeps the registry and local data, so it has to come before Show, which reads the stored name
 * and slides the screen in. A click or Enter presses the name button, which opens the text field;
 * the end of editing saves the name and either dispatches the finish event or makes the plate
 * editable again. Hide slides the screen out and switches it off when the slide ends. The tween
 * callbacks are added for one run and remove themselves when it completes.
 */
#include "game/round/photoprint/ui_lumigram_screen.h"

#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "framework/presentation/widgets/version_text.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "game/content/config/event_config.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/sprites.h"

namespace Charadix {

namespace {

// True means the colour exists and was filled in, so a caller may dereference it straight away.
bool IsSet(const DeckColor& color) {
    return color && color->inited;
}

}  // namespace

// --- life ------------------------------------------------------------------

Engine::InputField* UILumigramScreen::nameField() const {
    return customName ? customName->sceneObject()->GetComponent<Engine::InputField>() : nullptr;
}

// Binds the field and the button to this screen; OnDestroy removes the same bindings, so a handler
// added here needs its counterpart there.
void UILumigramScreen::Awake() {
    if (Engine::InputField* field = nameField()) {
        field->onEndEdit().Add({this, &UILumigramScreen::OnEndEditName});
        field->onValueChanged().Add({this, &UILumigramScreen::OnNameChanged});
    }
    if (preview) namechangeButton_ = preview->sceneObject()->GetComponent<Engine::Button>();
    if (Engine::Button* button = namechangeButton())
        button->onClick().AddListener({this, &UILumigramScreen::SetFocusOnName});
}

void UILumigramScreen::OnDestroy() {
    if (Engine::InputField* field = nameField()) {
        field->onEndEdit().Remove({this, &UILumigramScreen::OnEndEditName});
        field->onValueChanged().Remove({this, &UILumigramScreen::OnNameChanged});
    }
    if (Engine::Button* button = namechangeButton())
        button->onClick().RemoveListener({this, &UILumigramScreen::SetFocusOnName});
    // A tween may be stopped before it completes, with its one-run callback still registered, so
    // these are removed here too.
    if (appearTween) appearTween->onComplete.Remove({this, &UILumigramScreen::OnShowComplete});
    if (disappearTween) disappearTween->onComplete.Remove({this, &UILumigramScreen::OnDisappeared});
    if (halfHideTween)
        halfHideTween->onComplete.Remove({this, &UILumigramScreen::OnHalfHideDoneThenHide});
}

// --- the look --------------------------------------------------------------

void UILumigramScreen::Init(const CardScreenContext& context) {
    deckData_ = context.deck;
    const DeckData* deck = context.deck.get();
    const EventConfigItem* event = deck ? deck->eventDetails.get() : nullptr;

    // Looked up here as well as in Awake, so that SetEditable below has the button even if Awake
    // has not run yet.
    if (preview) namechangeButton_ = preview->sceneObject()->GetComponent<Engine::Button>();
    // A confirmed name leaves the screen locked; this unlocks it for the next round.
    SetEditable(true);

    if (background)
        background->setColor(deck && IsSet(deck->scoreCardBackgroundColor)
                                 ? deck->scoreCardBackgroundColor->color
                                 : defaultColor);

    if (Engine::Image* decoration = overlay.get()) {
        // The screen's own frame is drawn by its shape; the deck's custom
        // overlay takes its place.
        auto* frame = decoration->sceneObject()->GetComponent<Look::ShapeImage>();
        // A custom overlay needs the shape component off, as both supply the picture of the same
        // image. Without one, the shape is enabled and refreshed, because an earlier deck may have
        // left its sprite there.
        if (context.customOverlay) {
            if (frame) frame->setEnabled(false);
            decoration->setSprite(context.customOverlay);
            decoration->setType(Engine::Image::Type::Simple);
        } else if (frame) {
            frame->setEnabled(true);
            frame->Refresh();
        }
        // The deck's tint wins in either case. Without it the drawn frame takes the default tint,
        // while a custom overlay gets white, which leaves its own colours unchanged.
        if (deck && IsSet(deck->scoreCardAssetTintColor))
            decoration->setColor(deck->scoreCardAssetTintColor->color);
        else if (!context.customOverlay)
            decoration->setColor(defaultOverlayColor);
        else
            decoration->setColor(Engine::Color::white());
    }

    if (preview) {
        if (event && event->scorecardVideoPreviewBezel) {
            event->scorecardVideoPreviewBezel->AttachTo(preview.get());
            preview->setColor(Engine::Color::white());
        } else {
            // Takes away the bezel an earlier event may have attached.
            Tavrix::AdvancedTexture::Detach(preview.get());
        }
    }

    if (Look::LookText* name = customName.get()) {
        // Without an event or its mode settings the name is black and the font is looked up by an
        // empty name, with DEFAULT_FONT as the fallback. If that gives no font either, nameFont_
        // stays null and the look's own face is kept.
        EventGameplayModeSettings* mode = event ? event->gameplayModeSettings.get() : nullptr;
        std::optional<ColorWrapper> color = mode ? mode->exportVideoTextColor() : std::nullopt;
        name->setColor(color && color->inited ? color->color : Engine::Color(0, 0, 0, 1));
        Tavrix::BuiltinFontLookup* fonts = Tavrix::BuiltinFontLookup::instance.get();
        nameFont_ = fonts ? fonts->GetFont(mode ? mode->exportVideoFont() : std::string(), DEFAULT_FONT)
                          : nullptr;
        if (nameFont_) name->setFont(nameFont_);
    }

    gameComponents_ = context.registry;
    // Null without a registry; StoredName then returns an empty name and OnEndEditName saves
    // nothing.
    localData_ = context.registry ? context.registry->TryGet<CharadixLocalData>() : nullptr;
}

// --- showing ---------------------------------------------------------------

std::string UILumigramScreen::StoredName() const {
    CharadixLocalData* data = localData_;
    return data ? data->GetLumigramName() : std::string();
}

// Writes through the field when there is one, so that the value being edited and the text on the
// plate agree. The language is set before the text.
void UILumigramScreen::SetNameText(const std::string& text) {
    if (Look::LookText* name = customName.get())
        name->SetLanguage(LanguageUtil::GetLanguageCode(
            Engine::Localization::LocalizationSettings::SelectedLocale()));
    if (Engine::InputField* field = nameField())
        field->setText(text);
    else if (customName)
        customName->setText(text);
}

void UILumigramScreen::OnNameChanged(const std::string&) {
    // The look picks a face for the characters typed; the event's own face
    // stays when the game has it.
    if (nameFont_ && customName) customName->setFont(nameFont_);
}

void UILumigramScreen::Show() {
    const std::string stored = StoredName();
    // The prompt goes in as ordinary field text; SetFocusOnName replaces it before typing starts.
    SetNameText(stored.empty() ? std::string(ENTER_NAME) : stored);
    isHalfHidden_ = false;
    if (Tavrix::TweenAnchoredPosition* tween = appearTween.get()) {
        // Removing before adding keeps a single registration when Show is called twice, so
        // onAnimationComplete is raised once.
        tween->onComplete.Remove({this, &UILumigramScreen::OnShowComplete});
        tween->onComplete.Add({this, &UILumigramScreen::OnShowComplete});
        tween->StartIn();
    }
}

void UILumigramScreen::OnShowComplete() {
    // Removed before raising, so that a listener calling Show again keeps its new registration.
    if (appearTween) appearTween->onComplete.Remove({this, &UILumigramScreen::OnShowComplete});
    onAnimationComplete.Raise();
}

// --- the name --------------------------------------------------------------

void UILumigramScreen::SetEditable(bool on) {
    // Both ways in are closed together: the hitbox stops taking clicks, and Update checks the
    // button before it acts on Enter.
    if (Engine::Button* button = namechangeButton()) button->setInteractable(on);
    if (hitbox) hitbox->setRaycastTarget(on);
}

void UILumigramScreen::SetFocusOnName() {
    // Puts the stored name in place of whatever the plate shows. With nothing stored the field
    // opens empty, so the player need not delete "Enter Name".
    SetNameText(StoredName());
    if (Engine::InputField* field = nameField()) field->ActivateInputField();
}

void UILumigramScreen::OnEndEditName(const std::string& value) {
    // A field switched off with its screen (the round left while typing)
    // confirms nothing.
    if (!sceneObject()->activeInHierarchy()) return;
    // Locked before the event goes out. Typing "abc" saves it, dispatches the finish event and
    // leaves the screen locked until the next Init; an empty value is passed to the save too, then
    // the prompt returns and the screen is unlocked.
    SetEditable(false);
    if (CharadixLocalData* data = localData_) data->SaveLumigramName(value);
    if (!value.empty()) {
        Tavrix::GameComponents* components = gameComponents_;
        if (auto* d = components ? components->TryGet<Tavrix::EventDispatcher>() : nullptr) {
            GameplayEvent finish(GameplayEvent::FINISH_EVENT_CONFIG, deckData_.value());
            d->Dispatch(finish);
        }
        return;
    }
    SetNameText(ENTER_NAME);
    SetEditable(true);
}

// The flag from the last LateUpdate decides, not the field's present focus. The Enter that ends an
// edit may already have closed the field in this frame, and after an empty name the button is live
// again, so the same key press would reopen it.
void UILumigramScreen::Update() {
    // A player at a keyboard opens the name with Enter; while it is open,
    // Enter confirms it (the field's own key).
    if (editingAtFrameStart_) return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Return) &&
        !Engine::Input::GetKeyDown(Engine::KeyCode::KeypadEnter))
        return;
    Engine::Button* button = namechangeButton();
    // Enter is left alone while an input method is active, as it may belong to its composition.
    // Pressing the button takes the same path as a click.
    if (button && button->IsInteractable() && !Engine::Input::imeActive()) button->Press();
}

void UILumigramScreen::LateUpdate() {
    Engine::InputField* field = nameField();
    editingAtFrameStart_ = field && field->isFocused();
}

// --- ICardScreen -----------------------------------------------------------

void UILumigramScreen::SetActive(bool value) {
    sceneObject()->SetActive(value);
}

void UILumigramScreen::Hide() {
    // The half-hide tween moves the same object, so the slide out waits for it to finish, whether
    // it plays in or out. Repeated calls still leave one callback.
    if (halfHideTween && halfHideTween->isPlaying()) {
        halfHideTween->onComplete.Remove({this, &UILumigramScreen::OnHalfHideDoneThenHide});
        halfHideTween->onComplete.Add({this, &UILumigramScreen::OnHalfHideDoneThenHide});
        return;
    }
    if (Tavrix::TweenAnchoredPosition* tween = disappearTween.get()) {
        // From where the screen stands (half away, as the card was swiped).
        tween->CacheCurrentAsStartValue();
        tween->onComplete.Remove({this, &UILumigramScreen::OnDisappeared});
        tween->onComplete.Add({this, &UILumigramScreen::OnDisappeared});
        tween->StartIn();
    } else {
        // With no tween to wait for, the screen goes off at once.
        SetActive(false);
    }
}

void UILumigramScreen::OnHalfHideDoneThenHide() {
    if (halfHideTween) halfHideTween->onComplete.Remove({this, &UILumigramScreen::OnHalfHideDoneThenHide});
    // Goes through Hide again, so the slide starts from where the half move ended.
    Hide();
}

void UILumigramScreen::OnDisappeared() {
    if (disappearTween) disappearTween->onComplete.Remove({this, &UILumigramScreen::OnDisappeared});
    SetActive(false);
}

void UILumigramScreen::StartHalfHideAnimation() {
    // The flag changes when the move starts, not when it ends, so repeated calls during a swipe do
    // not restart the tween.
    if (isHalfHidden_) return;
    if (halfHideTween) halfHideTween->StartIn(true);
    isHalfHidden_ = true;
}

void UILumigramScreen::StartHalfShowAnimation() {
    if (!isHalfHidden_) return;
    // Plays the half-hide tween backwards, from -360 to 0 as BuildNameScreen sets it up.
    if (halfHideTween) halfHideTween->StartOut(true);
    isHalfHidden_ = false;
}

// Covers the scene references. The button, registry, local data, deck and font are NotCloned, so a
// clone gets its own through Awake and Init.
void UILumigramScreen::RemapReferences(const Engine::CloneMap& map) {
    background = map.Remap(background);
    overlay = map.Remap(overlay);
    preview = map.Remap(preview);
    hitbox = map.Remap(hitbox);
    customName = map.Remap(customName);
    appearTween = map.Remap(appearTween);
    halfHideTween = map.Remap(halfHideTween);
    disappearTween = map.Remap(disappearTween);
}

}  // namespace Charadix
