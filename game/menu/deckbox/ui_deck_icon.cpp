// The deck box: its life cycle, its faces and the editing of a user-built
// deck. The motions are in ui_deck_icon_motion.cpp.

#include "game/menu/deckbox/ui_deck_icon.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/common/debug_settings.h"
#include "game/content/deckassets/asset_pack_manager.h"
#include "game/content/deckassets/deck_texture_commands.h"
#include "game/content/deckassets/font_loader.h"
#include "game/content/deckassets/load_cards_from_disk_command.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/settings/content_settings.h"
#include "game/content/sound/sound_id.h"
#include "game/menu/deckbox/deck_box_fit.h"
#include "game/menu/deckbox/deck_box_texts.h"
#include "game/menu/deckbox/deck_row_scroll.h"
#include "game/menu/deckbox/ui_deck_container.h"
#include "game/ui/look/build.h"
#include "game/ui/look/palette.h"

namespace Charadix {

using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

namespace {

// The localized text a user-built deck shows for what the player has not
// written yet.
std::string Undefined() {
    // The same string doubles as a marker: OnDescriptionClicked compares the field with it to tell
    // whether the player has written anything yet.
    return LanguageUtil::GetLocalizedString(LanguageUtil::UNDEFINED);
}

// An unset reference is passed over, so a box built without one of its parts runs the same code as
// a full one.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool on) {
    if (Engine::SceneObject* o = object.get()) o->SetActive(on);
}

// This switches the whole object the component sits on, children included. Calls to setEnabled
// elsewhere switch a single component and leave its object active.
template <class T>
void SetActiveOf(const Engine::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->sceneObject()->SetActive(on);
}

bool HasTexture(const Engine::Ref<Engine::RawImage>& image) {
    return image && image->texture() != nullptr;
}

// The test for an empty sponsor is needed because every string ends with the empty string: without
// it each deck would count as sponsored.
bool EndsWithSponsor(const std::string& deckId) {
    const std::string& sponsor = ContentSettings::Current().sponsorBuildYourOwn;
    return !sponsor.empty() && deckId.ends_with(sponsor);
}

void Bind(const Engine::Ref<Engine::Button>& button, Engine::Delegate<void()> handler) {
    if (Engine::Button* b = button.get()) b->onClick().AddListener(std::move(handler));
}

}  // namespace

UIDeckIcon::UIDeckIcon() = default;
// Members are copied one by one, each by its own copy rule. RemapReferences then turns the
// references to parts of the source box towards the clone's own parts.
UIDeckIcon::UIDeckIcon(const UIDeckIcon& other) = default;
UIDeckIcon::~UIDeckIcon() = default;

Engine::RectTransform* UIDeckIcon::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

// Each change of state should go through here, since two things hang on it: an overlay still
// waiting to be read, and the deck's cache lock, which is on in every state except COVER.
void UIDeckIcon::setCurrentState(State state) {
    currentState_ = state;
    // Out of its slot the box may be drawn anywhere (opened, in a round).
    if (state != State::COVER && coverOverlayPending_) OnBecameVisible();
    if (DeckData* deck = deckData_.value().get()) deck->SetCleanCacheLock(state != State::COVER);
}

void UIDeckIcon::setDeckContainer(UIDeckContainer* container) {
    deckContainer_ = container;
}

void UIDeckIcon::SetContainer(UIDeckContainer* container) {
    setDeckContainer(container);
}

// Null stands for three cases: no deck, a deck not flagged as custom, and a flagged deck whose
// object is of another type. Callers can therefore take a null as "not a user-built deck" without
// further tests.
CustomDeckData* UIDeckIcon::customDeck() const {
    DeckData* deck = deckData_.value().get();
    return deck && deck->isCustomDeck ? dynamic_cast<CustomDeckData*>(deck) : nullptr;
}

bool UIDeckIcon::HasPhotoCover() const {
    CustomDeckData* custom = customDeck();
    return custom && !custom->customDeckSerializedData.customCoverPath.value_or("").empty();
}

// The slot is the container when one is set, else the parent in the scene; a box at the root of
// the scene has neither and gives null. FillData uses it to hide the whole place in the row, not
// just the box inside it.
Engine::SceneObject* UIDeckIcon::SlotObject() const {
    if (UIDeckContainer* slot = deckContainer_.value().get()) return slot->sceneObject();
    Engine::Transform* parent = transform()->parent();
    return parent ? parent->sceneObject() : nullptr;
}

// As long as the round will run: the deck's own length, else the game's
// (a developer's setting may have changed it from a minute).
int UIDeckIcon::RoundLengthSeconds() const {
    DeckData* deck = deckData_.value().get();
    if (deck && deck->customRoundLength > 0) return deck->customRoundLength;
    Tavrix::GameComponents* registry = gameComponents ? gameComponents->components() : nullptr;
    // A length of 0 or less on the deck counts as not set and leads here. The constant default is
    // the last resort, when there is no registry or it holds no debug settings.
    if (const DebugSettings* debug = registry ? registry->TryGet<DebugSettings>() : nullptr)
        return debug->gameplayTime;
    return DebugSettings::DEFAULT_GAMEPLAY_TIME;
}

// --- life cycle ---

void UIDeckIcon::EnsureWorkers() {
    // Awake and Init both call this and either may come first, so what exists is kept. The number
    // in life_ carries no meaning: load callbacks hold a weak_ptr to it and do nothing once
    // OnDestroy has dropped it.
    if (!life_.value()) life_ = std::make_shared<int>(0);
    if (!commandQueue_.value()) commandQueue_ = std::make_unique<Tavrix::CommandQueue>();
}

void UIDeckIcon::Awake() {
    EnsureWorkers();
    // Without a registry the dispatcher and the sound manager stay unset, and the methods that use
    // them check for that. Init looks for the dispatcher a second time.
    if (Tavrix::GameComponents* registry = gameComponents ? gameComponents->components() : nullptr) {
        eventDispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
    }
    lastRotation_ = Tavrix::detail::Wrap360(transform()->localEulerAngles());
    // While the switch tween runs, both back containers are active. Its end calls
    // UpdateCustomizeView, which leaves on just the one that fits the state by then.
    if (Tavrix::TweenGroup* sw = customizeSwitchTween.get())
        sw->onComplete.Add(Engine::Delegate<void()>(this, &UIDeckIcon::UpdateCustomizeView));
    // A screen height of 0 would divide by zero, so it counts as a square screen.
    const float aspect = Engine::Screen::height() > 0
                             ? float(Engine::Screen::width()) / float(Engine::Screen::height())
                             : 1.0f;
    // A linear blend from the maximum at aspect 0 to the minimum at aspect 1. A 1080 by 1920
    // screen has aspect 0.5625 and so lies 56.25% of the way to the minimum; a landscape screen is
    // clamped to 1 and gets the minimum itself.
    resultScreenCoverage_ =
        resultScreenCoverageMax +
        (resultScreenCoverageMin - resultScreenCoverageMax) * Engine::Mathf::Clamp01(aspect);

    // Button listeners are no part of a clone: every box binds its own.
    if (Engine::SceneObject* play = playButton.get())
        if (auto* b = play->GetComponent<Engine::Button>())
            b->onClick().AddListener(Engine::Delegate<void()>(this, &UIDeckIcon::OnPlayButtonClicked));
    Bind(backButton, Engine::Delegate<void()>(this, &UIDeckIcon::OnBackClicked));
    if (Engine::SceneObject* customize = customizeButton.get())
        if (auto* b = customize->GetComponent<Engine::Button>())
            b->onClick().AddListener(Engine::Delegate<void()>(this, &UIDeckIcon::OnCustomizeClicked));
    Bind(customizeCardsButton, Engine::Delegate<void()>(this, &UIDeckIcon::OnCustomizeCardsClicked));
    Bind(customizeCoverButton, Engine::Delegate<void()>(this, &UIDeckIcon::OnCustomizeCoverClicked));
    Bind(customizeDoneButton, Engine::Delegate<void()>(this, &UIDeckIcon::OnCustomizeDoneClicked));
    // The lambdas here are keyed with this box and a number of their own, 1 to 4 in this method,
    // which keeps the handlers of one owner apart.
    if (Engine::InputField* field = descriptionInputField.get()) {
        field->onEndEdit().Add(Engine::Delegate<void(const std::string&)>::Keyed(
            this, 1, [this](const std::string&) { OnEndDescriptionEdit(); }));
        // The input field reports the end of an edit but the box also needs the click on it, so an
        // event trigger is added where the field has none.
        auto* trigger = field->sceneObject()->GetComponent<Engine::EventTrigger>();
        if (!trigger) trigger = field->sceneObject()->AddComponent<Engine::EventTrigger>();
        trigger->GetOrAdd(Engine::EventTriggerType::PointerClick)
            .callback.Add(Engine::Delegate<void(Engine::PointerEventData&)>::Keyed(
                this, 2, [this](Engine::PointerEventData&) { OnDescriptionClicked(); }));
    }
    if (Engine::InputField* field = titleInputField.get())
        field->onEndEdit().Add(Engine::Delegate<void(const std::string&)>::Keyed(
            this, 3, [this](const std::string&) { OnEndTitleEdit(); }));
    // Return and Tab end an edit of the title or the description (the box
    // reads them); Shift+Return still starts a new line of the description.
    for (Engine::InputField* field : {titleInputField.get(), descriptionInputField.get()})
        if (field)
            field->setOnValidateInput(Engine::InputField::OnValidateInput::Keyed(
                this, 4, [](const std::string&, int, char32_t c) -> char32_t {
                    // A result of 0 keeps the character out of the text, so a Tab that ends the
                    // edit leaves no mark in the title or description.
                    if (c == '\t') return 0;
                    const bool shift = Engine::Input::GetKey(Engine::KeyCode::LeftShift) ||
                                       Engine::Input::GetKey(Engine::KeyCode::RightShift);
                    if (c == '\n' && !shift) return 0;
                    return c;
                }));
}

void UIDeckIcon::Start() {
    // This resting height is the base to which OnDescriptionFontLoaded adds the deck's top margin,
    // so it has to be taken before the text is first moved.
    if (Look::LookText* d = description.get()) descriptionOriginalY_ = d->transform()->localPosition().y;
}

void UIDeckIcon::OnDestroy() {
    // The flag tells whether Init has registered the listener. The one removed here is built from
    // the same object and method as the one registered.
    if (listensToLowMemory_ && eventDispatcher_)
        eventDispatcher_.value()->Unregister(
            ApplicationEvent::LOW_MEMORY_DETECTED,
            Tavrix::EventListener(this, &UIDeckIcon::OnLowMemory));
    listensToLowMemory_ = false;
    // Commands still waiting are dropped, and resetting life_ below makes the callbacks of loads
    // already under way return without touching the destroyed box.
    if (commandQueue_) commandQueue_.value()->Clear();
    life_ = nullptr;
}

void UIDeckIcon::RemapReferences(const Engine::CloneMap& map) {
    // Each reference is replaced by what the map gives for it. A new field that refers to a child
    // of the box needs a line in this list too, or a clone would go on driving the part of the box
    // it was copied from.
    auto remap = [&map](auto& ref) { ref = map.Remap(ref); };
    remap(featuredCleanupGroupTween);
    remap(expandGroupTween);
    remap(showSelectCardsGroupTween);
    remap(flipGroupTween);
    remap(customizeSwitchTween);
    remap(depthTween);
    remap(scaleTween);
    remap(hideCardsScaleHintTween);
    remap(flipTween);
    remap(undoFocusedRotationTween);
    remap(hideHandTween);
    remap(slideOutTween);
    remap(hideCardsHintTween);
    remap(hideCardsTween);
    remap(hideCardsHintFullScreenTween);
    remap(hideCardsFullScreenTween);
    remap(showForResultScreenTween);
    remap(goBackToContainerTween);
    remap(customizeShowForCardEditionTween);
    remap(customizeMoveForCoverCustomizationTween);
    // Arrays are remapped entry by entry, through references, so that the entries themselves
    // change and not copies of them.
    for (auto& t : boredomTweens) remap(t);
    remap(cover);
    remap(coverOverlay);
    remap(back);
    remap(backOverlay);
    remap(description);
    remap(title);
    remap(coverTitle);
    remap(descriptionShadow);
    remap(descriptionOutline);
    remap(coverElementsContainer);
    remap(backElementsContainer);
    remap(depth);
    remap(depthTop);
    remap(depthBottom);
    remap(roundLengthText);
    for (auto& p : backPanels) remap(p);
    remap(playButton);
    remap(backButton);
    remap(backKeyHint);
    remap(newCardsSticker);
    remap(newBanner);
    remap(newBannerText);
    remap(newCardsStickerText);
    remap(newCardsStickerIcon);
    remap(customizeButton);
    remap(customizeCardsButton);
    remap(customizeCoverButton);
    remap(customizeDoneButton);
    for (auto& t : handTexts) remap(t);
    for (auto& t : selectedCardsTexts) remap(t);
    remap(coverMask);
    remap(coverMaskImage);
    remap(coverMaskManipulator);
    remap(customCoverBg);
    remap(normalBackContainer);
    remap(customizeBackContainer);
    remap(titleInputField);
    remap(descriptionInputField);
    remap(detailsCustomTitleContainer);
    remap(detailsCustomTitleText);
    remap(coverCustomTitleContainer);
    remap(coverCustomTitleContainerExtension);
    remap(coverCustomTitleText);
}

// --- binding to a deck ---

void UIDeckIcon::Init(DeckDataPtr deckData, const DeckConfigPtr& deckConfig,
                      const LocalePtr& locale, Engine::Camera* camera,
                      IDeckRowScroll* freezableScroll) {
    // A box made under a hidden section is bound before it wakes.
    EnsureWorkers();
    deckData_ = std::move(deckData);
    uiCamera_ = camera;
    freezableScroll_ = freezableScroll;
    if (deckConfig) sceneObject()->setName(deckConfig->deckId);
    DeckData* deck = deckData_.value().get();
    // With no deck the box stays unfilled, although camera and scroll are already stored. The
    // other methods test for a deck themselves, so such a box can still be called.
    if (!deck) {
        Engine::Debug::LogError("A deck box needs a deck", this);
        return;
    }
    // The state does not change here. Setting it again puts the cache lock on the newly bound
    // deck, which has not yet been told what state its box is in.
    setCurrentState(currentState_);

    // A colour counts only when its inited flag is set; otherwise the text keeps the colour it was
    // built with.
    if (deck->deckTextColor && deck->deckTextColor->inited) {
        if (Look::LookText* t = title.get()) t->setColor(deck->deckTextColor->color);
        if (Look::LookText* d = description.get()) d->setColor(deck->deckTextColor->color);
    }
    // TextOn gives the tone that reads on a colour. If it answers snow, the deck's text colour is
    // itself dark, and the back panels have to be light beneath it.
    if (deck->deckTextColor && deck->deckTextColor->inited &&
        Look::TextOn(deck->deckTextColor->color) == Look::Palette::snow)
        // A dark text colour reads on paper.
        for (const auto& panel : backPanels)
            if (Engine::Image* p = panel.get()) p->setColor(Look::Palette::paper);
    if (deck->deckGridPerspectiveTopTintColor && deck->deckGridPerspectiveTopTintColor->inited)
        if (Engine::Image* top = depthTop.get())
            top->setColor(deck->deckGridPerspectiveTopTintColor->color);
    if (deck->deckGridPerspectiveBottomTintColor &&
        deck->deckGridPerspectiveBottomTintColor->inited)
        if (Engine::Image* bottom = depthBottom.get())
            bottom->setColor(deck->deckGridPerspectiveBottomTintColor->color);

    // The order matters: FillData sets the texts, the cover texture and the pending flag of the
    // overlay, and ShowCover reads them to decide which cover parts are on.
    FillData(locale);
    UpdateDeckState();
    UpdateCustomizeView();
    ShowCover();
    if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get()) fan->sceneObject()->SetActive(false);

    // A box bound before its Awake has no dispatcher yet, so it is looked up here as well.
    if (!eventDispatcher_ && gameComponents && gameComponents->components())
        eventDispatcher_ = gameComponents->components()->TryGet<Tavrix::IEventDispatcher>();
    // Init may run again for another deck. The flag keeps the low-memory listener from being
    // registered twice, which would also leave one behind in OnDestroy.
    if (eventDispatcher_ && !listensToLowMemory_) {
        eventDispatcher_.value()->Register(ApplicationEvent::LOW_MEMORY_DETECTED,
                                           Tavrix::EventListener(this, &UIDeckIcon::OnLowMemory), 0);
        listensToLowMemory_ = true;
    }
}

void UIDeckIcon::UpdateDeckState() {
    DeckData* deck = deckData_.value().get();
    if (!deck) return;
    SetActive(newBanner, deck->isNew);
    // The button is shown for every deck. An empty user-built deck has it faded by the rule
    // applied below, not hidden.
    SetActive(playButton, true);
    SetActive(customizeButton, deck->isCustomDeck);
    ApplyPlayButtonRule();
}

// A user-built deck plays only once it has a word: until then the play
// button is faded and does not react.
void UIDeckIcon::ApplyPlayButtonRule() {
    CustomDeckData* custom = customDeck();
    Engine::SceneObject* play = playButton.get();
    if (!custom || !play) return;
    const bool hasCards = !custom->customDeckSerializedData.cards.empty();
    if (auto* button = play->GetComponent<Engine::Button>()) button->setInteractable(hasCards);
    if (auto* group = play->GetComponent<Engine::CanvasGroup>()) group->setAlpha(hasCards ? 1.0f : 0.2f);
}

void UIDeckIcon::ShowNewCardsSticker(bool value) {
    SetActiveOf(newCardsSticker, value);
}

// Brings the back to its settled look for the current state. It runs at the end of the switch
// tween, and directly where a box is bound, comes back from card editing or has no tween, so the
// state must be set before it is called.
void UIDeckIcon::UpdateCustomizeView() {
    if (currentState_ == State::CUSTOMIZE_DETAILS) {
        // OnCustomizeCardsClicked makes this field inactive while the cards are edited; here it
        // can be typed in again.
        if (Engine::InputField* field = descriptionInputField.get()) field->setInteractable(true);
        SetActive(normalBackContainer, false);
        SetActiveOf(customizeBackContainer, true);
        return;
    }
    SetActive(normalBackContainer, true);
    SetActiveOf(customizeBackContainer, false);
    // Cards may have been added or removed during the editing, so the play button is judged
    // afresh.
    ApplyPlayButtonRule();
}

// While descriptionFontSize_ is 0 no size has come from the deck and the text keeps the one its
// style gives. Later texts should be set through here and not on the label directly.
void UIDeckIcon::SetDescriptionText(const std::string& text) {
    Look::LookText* d = description.get();
    if (!d) return;
    d->setText(text);
    // A deck's own description size outlasts the restyle of a new text.
    if (descriptionFontSize_ > 0) d->setFontSize(descriptionFontSize_);
}

// Fills the box for one language and can be repeated, as on a change of language. Texts and
// overlay of the former language are cleared before the new ones are set, because not every kind
// of deck writes all of them.
void UIDeckIcon::FillData(const LocalePtr& locale) {
    DeckData* deck = deckData_.value().get();
    if (!deck) return;
    // This must be read before languageCode_ changes below: it is the data shown until now, needed
    // to know whether an overlay has to be taken away. On the first fill the code is empty and
    // there is none.
    LocalizedDeckDataPtr previous =
        languageCode_.value().empty() ? nullptr : deck->GetLocalizedData(languageCode_.value());
    localizedData_ = nullptr;
    fallbackLocalizedData_ = nullptr;

    // The mask and its image cut the player's photo to the cover, so they are on for a photo only.
    // The manipulator starts off in every fill and is turned on by EnableCoverManipulation.
    const bool photo = HasPhotoCover();
    if (Engine::Mask* mask = coverMask.get()) mask->setEnabled(photo);
    if (Engine::Image* image = coverMaskImage.get()) image->setEnabled(photo);
    if (Engine::Behaviour* manipulator = coverMaskManipulator.get()) manipulator->setEnabled(false);
    SetActive(customCoverBg, photo);

    // A deck without texts in the chosen language shows those of the default language. Both can be
    // missing, as the null checks below allow for.
    fallbackLocalizedData_ = deck->GetLocalizedData(LanguageUtil::DEFAULT_LANGUAGE_CODE);
    languageCode_ = LanguageUtil::GetLanguageCode(locale);
    localizedData_ = deck->GetLocalizedData(languageCode_.value());
    if (!localizedData_.value()) localizedData_ = fallbackLocalizedData_.value();

    // The cover.
    Engine::RawImage* coverImage = cover.get();
    if (deck->cover) {
        // The player has moved, turned and scaled the photo; that placement is saved with the deck
        // and put back on the cover image here.
        if (photo && coverImage) {
            CustomDeckData* custom = customDeck();
            const CustomDeckSerializedData& saved = custom->customDeckSerializedData;
            Engine::RectTransform* r = coverImage->rectTransform();
            r->setAnchoredPosition(saved.customCoverPosition);
            r->setLocalRotation(Engine::Quaternion::Euler(saved.customCoverRotation));
            r->setLocalScale(saved.customCoverScale);
        }
        if (coverImage) deck->cover->AttachTo(coverImage);
    } else if (deck->isCustomDeck) {
        if (coverImage) coverImage->setTexture(buildYourOwnDeckCover);
    } else {
        Engine::Debug::LogError("Cover not found for non custom deck " + deck->deckId(), this);
    }

    // The user-built branch below never writes this title, so without the clearing it would keep
    // the text of a deck bound earlier.
    if (Look::LookText* t = title.get()) t->setText("");
    SetDescriptionText("");
    // An overlay left to be read counts as there: low-memory mode frees the
    // same textures as when it had been read.
    const bool previousPending = coverOverlayPending_;
    coverOverlayPending_ = false;
    if (previous && (previous->coverOverlay || previousPending)) {
        // The cleaning happens only in the mode that keeps no textures. The overlay image is
        // disabled in both modes, and is enabled again once a new overlay is attached.
        if (doNotCacheTextures) deck->CleanCachedData();
        if (Engine::RawImage* overlay = coverOverlay.get()) overlay->setEnabled(false);
    }

    const LocalizedDeckDataPtr& shown = localizedData_.value();
    // The shown data's own language picks the face and the direction.
    const std::string shownLanguage = deck->GetLocalizedData(languageCode_.value())
                                          ? languageCode_.value()
                                          : std::string(LanguageUtil::DEFAULT_LANGUAGE_CODE);
    // A player's deck speaks the menu's language; any other the language its texts are in.
    FillStickers(deck->isCustomDeck ? languageCode_.value() : shownLanguage);
    if (deck->isCustomDeck) {
        CustomDeckData* custom = customDeck();
        Engine::RawImage* overlay = coverOverlay.get();
        // Three cases in order: a deck with its own title shows that title and no overlay; a
        // sponsored deck shows neither; any other gets the shared artwork, one picture for the
        // default language and another for all the rest.
        if (custom && custom->customTitle()) {
            if (overlay) Tavrix::AdvancedTexture::Detach(overlay);
            if (Look::LookText* t = coverCustomTitleText.get()) t->setText(*custom->customTitle());
        } else if (EndsWithSponsor(deck->deckId())) {
            if (overlay) Tavrix::AdvancedTexture::Detach(overlay);
        } else if (overlay) {
            overlay->setTexture(languageCode_.value() == LanguageUtil::DEFAULT_LANGUAGE_CODE
                                    ? buildYourOwnDeckEnOverlay
                                    : buildYourOwnDeckEsOverlay);
            overlay->setEnabled(true);
        }
        // A description never written and one that was emptied both end up as the empty string
        // here, and both show the placeholder text.
        const std::string written = custom ? custom->customDescription().value_or("") : "";
        if (Look::LookText* d = description.get()) d->SetLanguage(languageCode_.value());
        SetDescriptionText(written.empty() ? Undefined() : written);
    } else if (shown) {
        // Reading the overlay costs a disk access, so it is put off for a box that cannot be seen
        // before the next draw; OnBecameVisible catches up. An overlay already loaded, or one
        // without a path, goes straight to AttachCoverOverlay.
        if (!shown->coverOverlay && !shown->coverOverlayTexturePath.empty() &&
            !MayShowBeforeNextDraw())
            coverOverlayPending_ = true;
        else
            AttachCoverOverlay();
        if (Look::LookText* d = description.get()) d->SetLanguage(shownLanguage);
        SetDescriptionText(shown->deckDescription);
        if (Look::LookText* t = title.get()) {
            t->SetLanguage(shownLanguage);
            t->setText(shown->titleBack);
        }
        // The text is set even when useCoverText is off. With an overlay still pending, the colour
        // chosen here rests on the cover alone and is worked out again when the overlay arrives.
        if (Look::LookText* t = coverTitle.get()) {
            t->sceneObject()->SetActive(shown->useCoverText);
            t->SetLanguage(shownLanguage);
            t->setText(shown->title);
            ColourCoverTitle();
        }
        if (deck->HasLoadedCards()) {
            PopulateCardsPreview();
        } else {
            // The sample words come with the cards, so the previews wait for the load. Success and
            // failure share one callback: after a failed load the previews are still set from
            // whatever data there is, and blank where there is none.
            auto load = std::make_shared<LoadCardsFromDiskCommand>(deckData_.value());
            // A weak reference, so that the command does not keep the token alive. If the box is
            // destroyed before the load reports, the token has expired and the callback leaves the
            // box alone.
            std::weak_ptr<int> alive = life_.value();
            auto previews = [this, alive](Tavrix::BaseCommand&) {
                if (!alive.expired()) PopulateCardsPreview();
            };
            load->onSuccess += Tavrix::BaseCommand::Callback::Keyed(this, 10, previews);
            load->onFail += Tavrix::BaseCommand::Callback::Keyed(this, 11, previews);
            commandQueue_.value()->PushCommand(load);
            commandQueue_.value()->StartProcessing();
        }
    }

    // A player's own deck has no language of its own: it shows in every one.
    if (Engine::SceneObject* slot = SlotObject())
        slot->SetActive(deck->isCustomDeck ||
                        deck->IsAvailableInLocale(
                            LanguageUtil::GetLanguageCode(LocalizationSettings::SelectedLocale())));
}

void UIDeckIcon::FillStickers(const std::string& language) {
    const DeckBoxTexts& texts = DeckBoxTexts::For(language);
    auto fill = [&language](Engine::RectTransform* pill, Look::LookText* label, Engine::Image* icon,
                            const char* word) {
        // The pill and its label are both required, while the icon may be null, as it is for the
        // banner.
        if (!pill || !label) return;
        label->SetLanguage(language);
        label->setText(word);
        // The fit comes last because the width of the pill depends on the language and the word
        // just set.
        Look::FitPill(pill, label, icon);
    };
    if (Engine::SceneObject* banner = newBanner.get())
        fill(banner->GetComponent<Engine::RectTransform>(), newBannerText.get(), nullptr, texts.newBanner);
    if (Engine::Image* sticker = newCardsSticker.get())
        fill(sticker->rectTransform(), newCardsStickerText.get(), newCardsStickerIcon.get(), texts.newCards);
    // A player's deck's fields: their hints, and what is typed into them,
    // in the menu's language.
    const auto field = [&language](Engine::InputField* input, const char* hint) {
        if (!input) return;
        // Placeholder and typed text are set only if they are labels of the look; a text component
        // of another type is left as it is.
        if (auto* h = dynamic_cast<Look::LookText*>(input->placeholder())) {
            h->SetLanguage(language);
            h->setText(hint);
        }
        if (auto* typed = dynamic_cast<Look::LookText*>(input->textComponent()))
            typed->SetLanguage(language);
    };
    field(titleInputField.get(), texts.titleHint);
    field(descriptionInputField.get(), texts.descriptionHint);
}

// Answers true whenever an early draw cannot be ruled out. It is false in one case only: the box
// is in COVER and an active visibility notice says it is out of view. A missing or disabled notice
// would never call back, so waiting for it would leave the overlay unread.
bool UIDeckIcon::MayShowBeforeNextDraw() const {
    if (currentState_ != State::COVER) return true;
    const Engine::VisibilityNotice* notice = GetComponent<Engine::VisibilityNotice>();
    return !notice || !notice->isActiveAndEnabled() || notice->isVisible();
}

void UIDeckIcon::AttachCoverOverlay() {
    // The flag is cleared first, even if nothing can be shown in the end, so one pending overlay
    // leads to one attempt.
    coverOverlayPending_ = false;
    const LocalizedDeckDataPtr& shown = localizedData_.value();
    if (!shown) return;
    // The command is executed directly and not through the queue, since the next line already
    // looks for the texture it should have filled in. If the read gives none, the method ends
    // there and the overlay stays disabled.
    if (!shown->coverOverlay && !shown->coverOverlayTexturePath.empty())
        std::make_shared<LoadCoverOverlayTextureCommand>(shown)->Execute();
    if (!shown->coverOverlay) return;
    if (Engine::RawImage* overlay = coverOverlay.get()) {
        shown->coverOverlay->AttachTo(overlay);
        overlay->setEnabled(true);
    }
}

void UIDeckIcon::OnBecameVisible() {
    // setCurrentState also calls in here when the box leaves its slot, so whichever comes first
    // does the work and a later call finds nothing pending.
    if (!coverOverlayPending_) return;
    // ShowCover switched the overlay's object on in expectation of this picture. If the read
    // brings no texture, the check below switches the object off again.
    AttachCoverOverlay();
    // What the fill would have done with the overlay there: the cover shows
    // it, and the title takes the colour that reads on it.
    if (coverOverlay && coverOverlay->sceneObject()->activeSelf())
        SetActiveOf(coverOverlay, HasTexture(coverOverlay));
    ColourCoverTitle();
}

namespace {

// The colour a texture shows at a point of its image (fractions, from the
// bottom left); clear outside or when it cannot be read.
Engine::Color At(const Engine::Texture2D* texture, Engine::Vector2 uv) {
    if (!texture || !texture->isReadable() || uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1)
        return Engine::Color(0, 0, 0, 0);
    // A fraction of exactly 1 falls one past the last pixel: with a width of 256 it gives 256,
    // which the clamp brings back to 255.
    const int x = std::clamp(int(uv.x * float(texture->width())), 0, texture->width() - 1);
    const int y = std::clamp(int(uv.y * float(texture->height())), 0, texture->height() - 1);
    return texture->GetPixel(x, y);
}

}  // namespace

// Averages the colours behind the title, with the overlay blended over the cover, and gives the
// text the tone that reads on that mean. It needs the cover texture and the title's place to be
// set already.
void UIDeckIcon::ColourCoverTitle() {
    Look::LookText* text = coverTitle.get();
    Engine::RawImage* picture = cover.get();
    if (!text || !picture || !picture->texture()) return;
    Engine::RectTransform* area = picture->rectTransform();
    const Engine::Rect box = area->rect();
    // An area not yet laid out has no size, and the fractions below would divide by zero.
    if (box.width <= 0 || box.height <= 0) return;
    // Where the title's rect lies on the picture, sampled on a grid.
    const auto corners = text->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 are the bottom left and the top right. They are brought into the picture's
    // own space so that they can be compared with its rect.
    const Engine::Vector3 low = area->InverseTransformPoint(corners[0]);
    const Engine::Vector3 high = area->InverseTransformPoint(corners[2]);
    // A disabled overlay is not drawn, so a texture it may still hold must not sway the colour.
    const Engine::Texture2D* over =
        coverOverlay && coverOverlay->enabled() ? coverOverlay->texture().get() : nullptr;
    Engine::Color sum(0, 0, 0, 0);
    int samples = 0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 6; ++j) {
            // Samples are taken at the middle of each cell of a 12 by 6 grid. If the title spans x
            // from 0 to 120, they lie at 5, 15 and so on to 115.
            const float x = low.x + (high.x - low.x) * (float(i) + 0.5f) / 12;
            const float y = low.y + (high.y - low.y) * (float(j) + 0.5f) / 6;
            // The rect starts at box.x and not at 0, as its origin is the pivot. With box.x at
            // -100 and a width of 200, x = -50 gives the fraction 0.25.
            const Engine::Vector2 uv((x - box.x) / box.width, (y - box.y) / box.height);
            Engine::Color c = At(picture->texture().get(), uv);
            const Engine::Color o = At(over, uv);
            // The overlay's alpha is the weight, as when it is drawn over the cover: 0 leaves the
            // cover's colour, 1 replaces it. Outside the overlay, or with none, At returns alpha 0
            // and the cover counts alone.
            c = Engine::Color::Lerp(c, o, o.a);
            sum = sum + c;
            ++samples;
        }
    const Engine::Color mean(sum.r / float(samples), sum.g / float(samples), sum.b / float(samples), 1);
    text->setColor(Look::TextOn(mean));
}

void UIDeckIcon::PopulateCardsPreview() {
    const LocalizedDeckData* data = localizedData_.value().get();
    const std::vector<std::string>* words = data ? &data->sampleWords : nullptr;
    // Just a featured box has its hand cards filled; the selection fan below is filled for every
    // box.
    if (isFeatured()) {
        for (std::size_t i = 0; i < handTexts.size(); ++i) {
            Look::LookText* t = handTexts[i].get();
            if (!t) continue;
            // A hand card gets a word only while its index is below three limits: the deck's
            // cards, numCardsWithWords and the sample words. With 10 cards, a limit of 3 and 2
            // sample words, the first two cards have words and the others are blank.
            const bool withWord = data && !data->cards.empty() && i < data->cards.size() &&
                                  int(i) < numCardsWithWords && i < words->size();
            t->setText(withWord ? (*words)[i] : "");
        }
    }
    for (std::size_t i = 0; i < selectedCardsTexts.size(); ++i) {
        Look::LookText* t = selectedCardsTexts[i].get();
        if (!t) continue;
        // The language of the words themselves is preferred; data that names none is taken to be
        // in the box's language.
        if (data) t->SetLanguage(data->language.empty() ? languageCode_.value() : data->language);
        // Cards beyond the sample words are emptied, so no word of an earlier language or deck
        // stays on them.
        t->setText(words && i < words->size() ? (*words)[i] : "");
    }
}

// Prepares the overlay of the back, which ShowDetails then shows if it has a texture; so it has to
// run before the box is turned. Decks with localized data take the first branch and user-built
// decks without any the second.
void UIDeckIcon::ReInitFlipData() {
    DeckData* deck = deckData_.value().get();
    if (!deck) return;
    Engine::RawImage* overlay = backOverlay.get();
    if (const LocalizedDeckDataPtr& data = localizedData_.value()) {
        const LocalizedDeckDataPtr& fallback = fallbackLocalizedData_.value();
        // The path falls back to the default language on its own: a translation can have its texts
        // and still use the default picture.
        std::string path = data->backOverlayTexturePath;
        if (path.empty() && fallback) path = fallback->backOverlayTexturePath;
        if (path.empty()) return;
        if (!data->backOverlay)
            std::make_shared<LoadBackOverlayTextureCommand>(data, path)->Execute();
        // If the read left nothing, an overlay the default language has already loaded is used in
        // its place.
        TexturePtr texture = data->backOverlay;
        if (!texture && fallback) texture = fallback->backOverlay;
        if (texture && overlay) texture->AttachTo(overlay);
        return;
    }
    CustomDeckData* custom = customDeck();
    if (!custom) return;
    // The player's own title replaces the lettering of the shared artwork, so that overlay is
    // taken off.
    if (custom->customTitle()) {
        if (overlay) Tavrix::AdvancedTexture::Detach(overlay);
        if (Look::LookText* t = detailsCustomTitleText.get()) t->setText(*custom->customTitle());
        return;
    }
    // Whether a locale's display name matches its code is the locale assets' choice.
    LocalePtr selected = LocalizationSettings::SelectedLocale();
    const bool english = selected && selected->name() == languageCode_.value();
    if (overlay) overlay->setTexture(english ? buildYourOwnDeckEnOverlay : buildYourOwnDeckEsOverlay);
}

void UIDeckIcon::ShowCover() {
    SetActive(coverElementsContainer, true);
    // An overlay still to be read is there before the box is next drawn.
    SetActiveOf(coverOverlay, HasTexture(coverOverlay) || coverOverlayPending_);
    CustomDeckData* custom = customDeck();
    if (custom && custom->customTitle()) {
        SetActive(coverCustomTitleContainer, true);
        // The title container has only just been switched on. The layout is brought up to date at
        // once, since the heights compared below would otherwise be those from before.
        Engine::Canvas::ForceUpdateCanvases();
        // The extension makes room for a title too tall for its rect. Half a unit is allowed for
        // rounding: in a rect 40 high, a text of 40.3 still fits and one of 41 brings the
        // extension on.
        bool overflows = false;
        if (Look::LookText* t = coverCustomTitleText.get())
            overflows = t->preferredHeight() > t->rectTransform()->rect().height + 0.5f;
        SetActive(coverCustomTitleContainerExtension, overflows);
    } else {
        SetActive(coverCustomTitleContainer, false);
    }
    SetActive(backElementsContainer, false);
    SetActiveOf(depth, true);
}

// Switches from the cover to the back and refreshes what the back shows. It can be called again
// while the back is already up, as OnEndTitleEdit does after a new title.
void UIDeckIcon::ShowDetails() {
    DeckData* deck = deckData_.value().get();
    if (!deck) return;
    // The back texture is attached each time the back is shown, since OnLowMemory detaches it from
    // boxes that rest on their cover.
    if (Engine::RawImage* b = back.get()) {
        if (deck->back)
            deck->back->AttachTo(b);
        else if (deck->isCustomDeck)
            b->setTexture(buildYourOwnDeckBack);
    }
    // Where there is no localized data, as in a user-built deck that has none, the description
    // FillData wrote stays.
    if (const LocalizedDeckDataPtr& data = localizedData_.value()) {
        SetDescriptionText(data->deckDescription);
        if (Look::LookText* t = title.get()) t->setText(data->titleBack);
    }
    if (Look::LookText* t = roundLengthText.get())
        t->setText(std::to_string(RoundLengthSeconds()) + " s");
    if (Look::LookText* t = backKeyHint.get()) t->setText(Engine::Input::backKeyLabel());
    SetActive(coverElementsContainer, false);
    SetActive(backElementsContainer, true);
    // An overlay image without a texture is kept off; the texture itself comes from
    // ReInitFlipData.
    SetActiveOf(backOverlay, HasTexture(backOverlay));
    SetActiveOf(depth, false);
    CustomDeckData* custom = customDeck();
    SetActive(detailsCustomTitleContainer, custom && custom->customTitle());
}

void UIDeckIcon::OnDescriptionFontLoaded(Engine::Font*) {
    DeckData* deck = deckData_.value().get();
    Look::LookText* d = description.get();
    if (!deck || !d) return;
    // The deck's own face is not applied: the look's face draws every language.
    descriptionFontSize_ = deck->descriptionCopyFontSizePad + 5;
    // The size, 35 for a deck value of 30, is also kept in the field so that SetDescriptionText
    // can apply it again after each new text.
    d->setFontSize(descriptionFontSize_);
    const ColorSetData* attributes = deck->descriptionTextAttributes.get();
    // A deck without text attributes changes the size only; position, colour, shadow and outline
    // stay as built.
    if (!attributes) return;
    // The margin is added to the height taken in Start, not to the present one, so repeated calls
    // do not add up: from -40 with a margin of 6 the text goes to -34 every time.
    Engine::Vector3 p = d->transform()->localPosition();
    d->transform()->setLocalPosition(
        Engine::Vector3(p.x, descriptionOriginalY_ + float(deck->descriptionTopMarginPad), p.z));
    if (attributes->foregroundColor && attributes->foregroundColor->inited)
        d->setColor(attributes->foregroundColor->color);
    if (attributes->shadowColor && attributes->shadowColor->inited) {
        if (Engine::Shadow* s = descriptionShadow.get()) {
            // The shadow effect takes an offset and not a blur, so the radius becomes a shift to
            // the right and down: 2 gives (2, -2).
            const float r = float(attributes->shadowBlurRadius);
            s->setEnabled(true);
            s->setEffectColor(attributes->shadowColor->color);
            s->setEffectDistance(Engine::Vector2(r, -r));
        }
    }
    if (attributes->strokeColor && attributes->strokeColor->inited) {
        if (Engine::Outline* o = descriptionOutline.get()) {
            const float w = float(attributes->strokeWidth);
            o->setEnabled(true);
            o->setEffectColor(attributes->strokeColor->color);
            o->setEffectDistance(Engine::Vector2(w, -w));
        }
    }
}

// --- language, memory, cache ---

void UIDeckIcon::ReInit(const LocalePtr& locale) {
    // A box that is open when the language changes is first brought back to its cover without
    // playing the motions, as the filling below is for a box in its slot.
    if (currentState_ != State::COVER) {
        if (Tavrix::TweenGroup* fan = showSelectCardsGroupTween.get()) fan->FastForwardOut(false);
        if (Tavrix::TweenGroup* flip = flipGroupTween.get()) flip->FastForwardOut(false);
        Dispatch(MainMenuOverlayEvent::HIDE_OVERLAY);
        Dispatch(DeckEvent::RETURN_DECK_IMMEDIATLY);
        ShowCover();
        // The state is set before FillData because MayShowBeforeNextDraw reads it: in COVER the
        // overlay of a box out of view can wait, in any other state it would be read at once.
        setCurrentState(State::COVER);
        coverEditing_ = false;
    }
    FillData(locale);
    // This reads the localized data and the language code that FillData has just set, so the two
    // cannot change places.
    ReInitFlipData();
}

void UIDeckIcon::OnLowMemory(Tavrix::Event&) {
    DeckData* deck = deckData_.value().get();
    if (!deck) return;
    deck->CleanCachedData();
    // In COVER the back is hidden and its images can let go of their textures; ShowDetails and
    // ReInitFlipData attach them again. In any other state the back may be in view and keeps them.
    if (currentState_ == State::COVER) {
        if (Engine::RawImage* b = back.get()) Tavrix::AdvancedTexture::Detach(b);
        if (Engine::RawImage* o = backOverlay.get()) Tavrix::AdvancedTexture::Detach(o);
    }
}

void UIDeckIcon::CleanCachedData() {
    if (DeckData* deck = deckData_.value().get()) deck->CleanCachedData();
}

// --- editing a user-built deck ---

void UIDeckIcon::OnCustomizeClicked() {
    CustomDeckData* custom = customDeck();
    if (!custom || currentState_ != State::DETAILS) return;
    // Such a deck skips the editing of title and description and goes straight to its cards. The
    // state has to be set first, because OnCustomizeCardsClicked returns at once in any state but
    // CUSTOMIZE_DETAILS.
    if (custom->hasAdditionalData) {
        setCurrentState(State::CUSTOMIZE_DETAILS);
        OnCustomizeCardsClicked();
        return;
    }
    Tavrix::TweenGroup* sw = customizeSwitchTween.get();
    // A second tap during the switch is ignored, so the tween is not started again halfway.
    if (sw && sw->isPlaying()) return;
    // Both sides are on while the tween crosses from one to the other; UpdateCustomizeView turns
    // off the normal side when it completes.
    SetActive(normalBackContainer, true);
    SetActiveOf(customizeBackContainer, true);
    setCurrentState(State::CUSTOMIZE_DETAILS);
    if (sw) sw->StartIn();
    const std::string undefined = Undefined();
    // The fields are filled without notice, so that putting in the stored text or the placeholder
    // does not pass for the player's typing.
    if (Engine::InputField* field = titleInputField.get())
        field->SetTextWithoutNotify(custom->customTitle().value_or(undefined));
    if (Engine::InputField* field = descriptionInputField.get()) {
        const std::string written = custom->customDescription().value_or("");
        field->SetTextWithoutNotify(written.empty() ? undefined : written);
    }
    DispatchDeckEvent(DeckEvent::START_CUSTOM_DECK_CUSTOMIZATION);
}

void UIDeckIcon::OnCustomizeCardsClicked() {
    DeckData* deck = deckData_.value().get();
    if (!deck || currentState_ != State::CUSTOMIZE_DETAILS) return;
    // The card editor is announced at once if the deck has no overlay sprite of its own or has it
    // loaded already. Otherwise the event waits for the load, and is sent after a failure too, so
    // the player is not left waiting.
    if (deck->customCustomizeOverlayIPhonePath.empty() || deck->customCustomizeOverlayIPhoneSprite) {
        DispatchDeckEvent(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS);
    } else {
        auto load = std::make_shared<LoadCustomOverlaySpriteCommand>(deckData_.value(), true);
        std::weak_ptr<int> alive = life_.value();
        auto raise = [this, alive](Tavrix::BaseCommand&) {
            // This test must come before any member is touched: the load may outlast the box.
            if (alive.expired()) return;
            overlaySpriteCommand_ = nullptr;
            DispatchDeckEvent(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS);
        };
        load->onSuccess += Tavrix::BaseCommand::Callback::Keyed(this, 12, raise);
        load->onFail += Tavrix::BaseCommand::Callback::Keyed(this, 13, raise);
        // Kept until it reports: the sprite is made a little after the read.
        overlaySpriteCommand_ = load;
        load->Execute();
    }
    // The description cannot be typed in while the cards are edited. UpdateCustomizeView allows it
    // again when the box is back in CUSTOMIZE_DETAILS.
    if (Engine::InputField* field = descriptionInputField.get()) field->setInteractable(false);
}

void UIDeckIcon::OnCustomizeDoneClicked() {
    CustomDeckData* custom = customDeck();
    if (!custom || currentState_ != State::CUSTOMIZE_DETAILS) return;
    Tavrix::TweenGroup* sw = customizeSwitchTween.get();
    if (sw && sw->isPlaying()) return;
    SetActive(normalBackContainer, true);
    SetActiveOf(customizeBackContainer, true);
    // The state is changed before the tween starts, since UpdateCustomizeView reads it at the end
    // to choose the side that stays. Without a tween that method is called directly.
    setCurrentState(State::DETAILS);
    if (sw)
        sw->StartOut();
    else
        UpdateCustomizeView();
    // The deck's change is announced before the event, so those who listen for the end of the
    // editing come after those who follow the deck.
    custom->NotifyChange();
    DispatchDeckEvent(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION);
}

void UIDeckIcon::OnCustomizeCoverClicked() {
    if (!customDeck() || currentState_ != State::CUSTOMIZE_DETAILS) return;
    DispatchDeckEvent(DeckEvent::START_COVER_CUSTOMIZATION);
}

void UIDeckIcon::OnDescriptionClicked() {
    if (currentState_ == State::ANIMATING) return;
    Engine::InputField* field = descriptionInputField.get();
    // A click empties the field only while it holds the placeholder, so the player need not delete
    // it by hand and written text is never lost this way.
    if (field && field->interactable() && field->text() == Undefined()) field->setText("");
}

void UIDeckIcon::OnEndDescriptionEdit() {
    CustomDeckData* custom = customDeck();
    Engine::InputField* field = descriptionInputField.get();
    if (!custom || !field) return;
    // An emptied field shows the placeholder again, but the deck stores the empty string, which
    // FillData and OnCustomizeClicked both read as nothing written.
    if (field->text().empty()) {
        field->SetTextWithoutNotify(Undefined());
        custom->setCustomDescription(std::string());
    } else {
        custom->setCustomDescription(field->text());
    }
}

void UIDeckIcon::OnEndTitleEdit() {
    CustomDeckData* custom = customDeck();
    Engine::InputField* field = titleInputField.get();
    if (!custom || !field) return;
    custom->setCustomTitle(field->text());
    // The cover reads the title only when the box is bound to its deck: a
    // first title would leave its plate empty, over the build-your-own artwork.
    if (Engine::RawImage* overlay = coverOverlay.get()) Tavrix::AdvancedTexture::Detach(overlay);
    if (Look::LookText* t = coverCustomTitleText.get()) t->setText(field->text());
    // ReInitFlipData writes the new title on the back and removes the artwork overlay there;
    // ShowDetails then switches the title's container on and the bare overlay off. The other way
    // round, the overlay would be judged before its texture was gone.
    ReInitFlipData();
    ShowDetails();
}

void UIDeckIcon::StartHideForCustomCards() {
    if (Tavrix::TweenAnchoredPosition* t = customizeShowForCardEditionTween.get()) t->StartIn();
    // The buttons do not react while the panel is away; StartShowForCustomCards lets them react
    // again.
    if (Engine::CanvasGroup* g = customizeBackContainer.get()) g->setInteractable(false);
}

void UIDeckIcon::StartShowForCustomCards() {
    if (Tavrix::TweenAnchoredPosition* t = customizeShowForCardEditionTween.get()) {
        // Handlers left from an earlier show are removed first, and the new one clears the list
        // again when it runs, so each show raises the event once. The handler is in place before
        // the tween starts.
        t->onComplete.Clear();
        t->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 20, [this] {
            if (Tavrix::TweenAnchoredPosition* tw = customizeShowForCardEditionTween.get())
                tw->onComplete.Clear();
            onCustomizeAnimationComplete.Raise();
        }));
        t->StartOut();
    } else {
        // With no tween there is nothing to wait for, so the event is raised straight away and its
        // listeners are still told.
        onCustomizeAnimationComplete.Raise();
    }
    if (Engine::CanvasGroup* g = customizeBackContainer.get()) g->setInteractable(true);
    DeckData* deck = deckData_.value().get();
    // A deck played in order goes back to its details and not to the editing view.
    // UpdateCustomizeView follows, as it goes by the state set here.
    if (deck && deck->playInOrder && currentState_ == State::CUSTOMIZE_DETAILS)
        setCurrentState(State::DETAILS);
    UpdateCustomizeView();
    if (deck && EndsWithSponsor(deck->deckId()))
        DispatchDeckEvent(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION);
}

// Lays a new photo on the cover, centred, in its own proportions and turned by the given degrees.
// The image's rect would stretch the photo to its own shape; the two scale factors undo that
// stretching.
void UIDeckIcon::UpdateCustomCover(int rotation) {
    DeckData* deck = deckData_.value().get();
    Engine::RawImage* coverImage = cover.get();
    if (!deck || !coverImage) return;
    if (Engine::Mask* mask = coverMask.get()) mask->setEnabled(true);
    if (Engine::Image* image = coverMaskImage.get()) image->setEnabled(true);
    Engine::RectTransform* r = coverImage->rectTransform();
    const Engine::Vector2 size = r->rect().size();
    const float w = size.x, h = size.y;
    float W = 1, H = 1;
    // With no texture to measure, width and height stay 1 and the picture is treated as a square.
    if (deck->cover && deck->cover->activeTexture2D()) {
        W = float(deck->cover->activeTexture2D()->width());
        H = float(deck->cover->activeTexture2D()->height());
    }
    // A quarter turn, 90 or 270 degrees, lays the photo's width along the height of the rect, so
    // the two sides change places in the sums.
    const bool sideways = rotation % 180 != 0;
    const float a = sideways ? h : w, b = sideways ? w : h;
    float fx = 1, fy = 1;
    // The photo's longer side fills its side of the rect and the other is scaled to match. In a
    // rect of 200 by 300, a 400 by 300 photo gets fy = (200 * 300) / (300 * 400) = 0.5 and is
    // drawn 200 by 150.
    if (W > 0 && H / W <= 1)
        fy = (a * H) / (b * W);
    else if (H > 0)
        fx = (b * W) / (a * H);
    // The scale works on the unturned rect, so a sideways photo also needs its sides exchanged.
    // The same photo at 90 degrees has fy = 1.125 at first, then fx = 1.5 and fy = 0.75: 300 by
    // 225, still 4 to 3.
    if (sideways && w > 0 && h > 0) {
        fx *= h / w;
        fy *= w / h;
    }
    if (deck->cover) deck->cover->AttachTo(coverImage);
    r->setAnchoredPosition(Engine::Vector2(0, 0));
    r->setLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(0, 0, float(rotation))));
    // Both factors are enlarged by the same 1.17, which keeps the proportions: the 200 by 150 of
    // the upright example becomes 234 by 175.5.
    r->setLocalScale(Engine::Vector3(fx * 1.17f, fy * 1.17f, 0));
}

void UIDeckIcon::EnableCoverManipulation(bool value) {
    // The box's own component and the manipulator take turns: while the player moves the photo the
    // box is disabled, and it is enabled again when the manipulator goes off.
    setEnabled(!value);
    if (Engine::Behaviour* manipulator = coverMaskManipulator.get()) manipulator->setEnabled(value);
    SetActive(customCoverBg, value);
}

// --- events and sounds ---

void UIDeckIcon::Dispatch(const char* name) {
    if (eventDispatcher_) Tavrix::EventDispatcherExtensions::Dispatch(*eventDispatcher_.value(), name);
}

void UIDeckIcon::DispatchDeckEvent(const char* name) {
    // Without a dispatcher the event is dropped silently. The event carries a reference to this
    // box, so that a listener serving many boxes knows which one it came from.
    if (!eventDispatcher_) return;
    eventDispatcher_.value()->Dispatch(std::make_shared<DeckEvent>(name, Engine::Ref<UIDeckIcon>(this)));
}

void UIDeckIcon::PlaySound(int id) {
    if (Tavrix::SFX::SoundManager* sound = soundManager_.value().get())
        sound->PlaySound(static_cast<SoundID>(id));
}

}  // namespace Charadix
