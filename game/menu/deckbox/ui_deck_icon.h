#pragma once
// The deck box: one per deck in the main menu, a card-deck box with a cover
// face and a back face. A tap on a box at rest asks the deck event hub to
// open it; the box then zooms from its slot to the middle of the screen,
// flips about its vertical axis to its back (a fan of sample cards, the
// description, the round's length and the play button) and, when closed,
// flips back and returns to its slot. During a round the same box slides
// off screen, peeks in at the bottom of the results and finally returns.
// A user-built deck also offers editing its title and description, its
// words (the custom-deck editor) and its cover photo (the cover editor).
//
// The motions are the tweens the prefab gives the box; the box chains them
// through their completions. While the box is out of its slot the deck's
// cached textures are locked (every state but COVER).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/graphics/camera.h"
#include "engine/localization/localization.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/system/texture2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/visibility.h"
#include "framework/presentation/tweens/relative_scale_tween.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "framework/services/commands/command_queue.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/content/decks/deck_config.h"
#include "game/content/decks/deck_data.h"
#include "game/ui/look/look_text.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class ComponentsProvider;
class DeckDetailsAnimationManager;
class FontLoader;
class IDeckRowScroll;
class LoadCustomOverlaySpriteCommand;
class UIDeckContainer;

class UIDeckIcon : public Engine::Behaviour,
                   public Engine::IPointerClickHandler,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IVisibilityHandler {
  public:
    enum class State : std::int32_t {
        COVER = 0,              // at rest in its slot, cover shown
        DETAILS = 1,            // open in the middle, back and card fan shown
        ANIMATING = 2,          // a zoom, flip or move runs
        IN_GAMEPLAY_MODE = 3,   // turned back to its cover for a round
        CUSTOMIZE_DETAILS = 4,  // back face in customisation mode
        CUSTOMIZE_COVER = 5,    // cover face shown for cover-photo editing
    };

    // Set in low-memory mode: refilling a box whose previous language had a
    // cover overlay frees the deck's cached textures.
    static inline bool doNotCacheTextures = false;
    // How far the zoom brings the box towards the camera.
    static constexpr float zoomDepth = -50;

    // --- set by the prefab ---
    Engine::Ref<ComponentsProvider> gameComponents;

    Engine::Ref<Tavrix::TweenGroup> featuredCleanupGroupTween;
    Engine::Ref<Tavrix::TweenGroup> expandGroupTween;
    Engine::Ref<Tavrix::TweenGroup> showSelectCardsGroupTween;
    Engine::Ref<Tavrix::TweenGroup> flipGroupTween;
    Engine::Ref<Tavrix::TweenGroup> customizeSwitchTween;
    Engine::Ref<Tavrix::TweenTransformPosition> depthTween;
    Engine::Ref<Tavrix::TweenRelativeScale> scaleTween;
    Engine::Ref<Tavrix::TweenRelativeScale> hideCardsScaleHintTween;
    Engine::Ref<Tavrix::Vaduzad::TweenRotation> flipTween;
    Engine::Ref<Tavrix::Vaduzad::TweenRotation> undoFocusedRotationTween;
    Engine::Ref<Tavrix::TweenScale> hideHandTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> slideOutTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideCardsHintTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideCardsTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideCardsHintFullScreenTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideCardsFullScreenTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> showForResultScreenTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> goBackToContainerTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> customizeShowForCardEditionTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> customizeMoveForCoverCustomizationTween;
    std::vector<Engine::Ref<Tavrix::TweenBase>> boredomTweens;

    // Faces.
    Engine::Ref<Engine::RawImage> cover, coverOverlay, back, backOverlay;
    Engine::Ref<Look::LookText> description, title, coverTitle;
    Engine::Ref<Engine::Shadow> descriptionShadow;
    Engine::Ref<Engine::Outline> descriptionOutline;
    Engine::Ref<Engine::SceneObject> coverElementsContainer, backElementsContainer;
    // The box's thickness, shifted as the box passes the screen's middle.
    Engine::Ref<Engine::RectTransform> depth;
    Engine::Ref<Engine::Image> depthTop, depthBottom;
    float depthPositionTriggerThreshold = 640;
    float depthMaxPositionChange = 14;
    // The direction the thickness shifts in.
    Engine::Vector2 depthVector{0, 1};
    // The round's length on the back face.
    Engine::Ref<Look::LookText> roundLengthText;
    // The panels behind the back's texts: dark, or light under a dark deck text colour.
    std::vector<Engine::Ref<Engine::Image>> backPanels;

    // Buttons and stickers. The play button's object carries a button and a
    // canvas group.
    Engine::Ref<Engine::SceneObject> playButton;
    Engine::Ref<Engine::Button> backButton;
    // The name of the back key on the device used last, beside the back action.
    Engine::Ref<Look::LookText> backKeyHint;
    Engine::Ref<Engine::Image> newCardsSticker;
    Engine::Ref<Engine::SceneObject> newBanner;
    // The stickers' words: filled in the box's language with the cover,
    // each pill refitted to its word.
    Engine::Ref<Look::LookText> newBannerText, newCardsStickerText;
    Engine::Ref<Engine::Image> newCardsStickerIcon;
    Engine::Ref<Engine::SceneObject> customizeButton;
    Engine::Ref<Engine::Button> customizeCardsButton, customizeCoverButton, customizeDoneButton;

    // Card previews: the hand on a featured box's cover (the first
    // numCardsWithWords get words) and the fan shown when open.
    std::vector<Engine::Ref<Look::LookText>> handTexts;
    int numCardsWithWords = 2;
    std::vector<Engine::Ref<Look::LookText>> selectedCardsTexts;

    // User-built decks. The mask's image sits on the mask's object, with
    // whatever component lets the player move the photo (coverMaskManipulator).
    Engine::Ref<Engine::Mask> coverMask;
    Engine::Ref<Engine::Image> coverMaskImage;
    Engine::Ref<Engine::Behaviour> coverMaskManipulator;
    Engine::Ref<Engine::SceneObject> customCoverBg;
    std::shared_ptr<Engine::Texture2D> buildYourOwnDeckCover, buildYourOwnDeckEnOverlay,
        buildYourOwnDeckEsOverlay, buildYourOwnDeckBack;
    Engine::Ref<Engine::SceneObject> normalBackContainer;
    Engine::Ref<Engine::CanvasGroup> customizeBackContainer;
    Engine::Ref<Engine::InputField> titleInputField, descriptionInputField;
    Engine::Ref<Engine::SceneObject> detailsCustomTitleContainer;
    Engine::Ref<Look::LookText> detailsCustomTitleText;
    Engine::Ref<Engine::SceneObject> coverCustomTitleContainer, coverCustomTitleContainerExtension;
    Engine::Ref<Look::LookText> coverCustomTitleText;

    // Fractions of the parent's height the box shows above the results.
    float resultScreenCoverageMin = 0.01f;
    float resultScreenCoverageMax = 0.03f;

    // --- notifications ---
    Engine::NotCloned<Engine::CallbackList<UIDeckIcon*>> onPlayAnimationComplete;
    Engine::NotCloned<Engine::CallbackList<UIDeckIcon*>> onSlideOutAnimationComplete;
    Engine::NotCloned<Engine::CallbackList<>> onCustomizeAnimationComplete;
    Engine::NotCloned<Engine::CallbackList<>> onShowForResultComplete;

    // --- operations of the menus ---
    void Init(DeckDataPtr deckData, const DeckConfigPtr& deckConfig,
              const Engine::Localization::LocalePtr& locale, Engine::Camera* uiCamera,
              IDeckRowScroll* freezableScroll);
    // Banner and buttons from the deck's state.
    void UpdateDeckState();
    void ShowNewCardsSticker(bool value);
    // A language change: an open box goes back at once, both faces are refilled.
    void ReInit(const Engine::Localization::LocalePtr& locale);
    void PlayBoredomTween();
    void ForceFinalScale();
    // After "PLAY_DECK": the card fan goes, the box turns back to its cover.
    void StartPlayAnimation();

    // --- operations of the deck event hub ---
    void StartShowDetailsAnimation(DeckDetailsAnimationManager* manager);
    void StartHideDetailsAnimation();
    // Moves the box onto the layer, keeping where it is on the screen.
    void MoveToContainer(Engine::RectTransform* container);
    void StartSlideOutAnimation();
    void FinishFullScreen();
    void StartHideCardsAnimation();
    void StartHideCardsHintInAnimation();
    void StartHideCardsHintOutAnimation();
    void StartShowForResultScreenAnimation();
    void StartHideForResultScreenAnimation();
    void StartBackToContainerAnimation();
    void FastForwardBackToContainerAnimation();
    void StartCoverCustomziation();
    void EndCoverCustomziation();

    // --- operations of the custom-deck editor and the cover editor ---
    void StartHideForCustomCards();
    void StartShowForCustomCards();
    // Fits the deck's cover photo, turned by `rotation` degrees, into the cover.
    void UpdateCustomCover(int rotation);
    // While on, the box itself rests (no taps, no per-frame work) and the
    // photo can be moved.
    void EnableCoverManipulation(bool value);

    // --- button and field handlers ---
    void OnPlayButtonClicked();
    void OnBackClicked();
    void OnCustomizeClicked();
    void OnCustomizeCardsClicked();
    void OnCustomizeDoneClicked();
    void OnCustomizeCoverClicked();
    void OnDescriptionClicked();
    void OnEndDescriptionEdit();
    void OnEndTitleEdit();

    // --- the rest of the widget ---
    void SetContainer(UIDeckContainer* container);
    void Reset();
    void ForceToContainer();
    void ForceFinalPosition();
    void ForceInitialScale();
    void CleanCachedData();
    void StretchToFullScreen(float width, float screenHeight);

    // --- properties ---
    const DeckDataPtr& deckData() const noexcept { return deckData_; }
    State currentState() const noexcept { return currentState_; }
    // Also locks the deck's cached textures in every state but COVER.
    void setCurrentState(State state);
    UIDeckContainer* deckContainer() const noexcept { return deckContainer_.get(); }
    void setDeckContainer(UIDeckContainer* container);
    Engine::RectTransform* rectTransform() const;
    bool isFeatured() const { return static_cast<bool>(featuredCleanupGroupTween); }
    bool isMyDecks = false;
    bool isPositionChanging() const noexcept { return isPositionChanging_; }
    bool isFullScreen() const noexcept { return isFullScreen_; }
    const std::string& languageCode() const noexcept { return languageCode_; }
    const LocalizedDeckDataPtr& localizedData() const noexcept { return localizedData_; }
    const LocalizedDeckDataPtr& fallbackLocalizedData() const noexcept {
        return fallbackLocalizedData_;
    }
    float resultScreenCoverage() const noexcept { return resultScreenCoverage_; }
    Engine::Camera* uiCamera() const noexcept { return uiCamera_.get(); }
    DeckDetailsAnimationManager* deckDetailsAnimationManager() const noexcept {
        return deckDetailsAnimationManager_.get();
    }
    // The round's length on the back face, in seconds.
    int RoundLengthSeconds() const;

    // The keys' focus on the open box of a player's deck: the pencil or the
    // play button, then the customisation's fields and buttons. Null while
    // the box shows no focus (no key used since the mouse, or another state).
    Engine::Selectable* keyFocus() const;
    // The key chips under the customisation's buttons (built when first needed).
    Engine::SceneObject* customizeKeyHints() const noexcept { return customizeKeys_.value().get(); }

    // Pointer events: a tap at rest selects the box; presses go on to the row.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    // The box's rect came into view (the notice beside it says so before the
    // frame is drawn): a cover overlay left for then is read now.
    void OnBecameVisible() override;

    UIDeckIcon();
    UIDeckIcon(const UIDeckIcon& other);
    UIDeckIcon& operator=(const UIDeckIcon&) = delete;
    ~UIDeckIcon() override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    // The box's own queue and life token, made once (when it wakes, or when
    // it is bound first).
    void EnsureWorkers();
    // Faces.
    void FillData(const Engine::Localization::LocalePtr& locale);
    // Whether the box is seen now or may be before its next draw: in view,
    // out of its slot, or without a notice to say when it comes into view.
    bool MayShowBeforeNextDraw() const;
    // Reads the shown language's cover overlay when it is missing and puts
    // it on the cover.
    void AttachCoverOverlay();
    // The words the box prints itself, in the language: the new banner, the
    // new-cards sticker, and the hints of a player's deck's empty fields.
    void FillStickers(const std::string& language);
    void PopulateCardsPreview();
    void ReInitFlipData();
    void ShowCover();
    void ShowDetails();
    void UpdateCustomizeView();
    void ApplyPlayButtonRule();
    void SetDescriptionText(const std::string& text);
    // The cover's title in ink or snow, whichever reads on the picture under it.
    void ColourCoverTitle();
    void OnDescriptionFontLoaded(Engine::Font* font);
    bool HasPhotoCover() const;
    CustomDeckData* customDeck() const;
    Engine::SceneObject* SlotObject() const;

    // Motions.
    void StartZoom();
    void StartFlipAnimation();
    void OnFlipDone();
    void OnCardsHiddenForClosing();
    void StopRoundMoves();
    void ShowHand(bool immediately);
    void FinishHideDetails();
    void OnPlayCardsHidden();
    void OnPlayFlipDone();
    Engine::Vector2 SlotPositionInCurrentParent();
    // The box stands turned away from its cover (its back faces the viewer, or it is mid-turn).
    bool IsTurned() const;
    bool FanShown() const;
    void EndOpeningForPlay();
    // Whatever turn runs ends on the cover at once, and the card fan goes.
    void TurnToCoverNow();
    void FitToParent();
    void SwapFacesWhileTurning();
    void FollowSlotWhileReturning();
    void UpdateDepthParallax();
    // The keys of the open box (ui_deck_icon_keys.cpp).
    void ReadKeys();
    void ReadCustomizeKeys();
    bool KeysAreTheBoxs() const;
    std::vector<Engine::Selectable*> KeyTargets() const;
    Engine::Selectable* DefaultKeyTarget(const std::vector<Engine::Selectable*>& targets) const;
    Engine::Selectable* CurrentKeyTarget(const std::vector<Engine::Selectable*>& targets) const;
    void MoveKeyFocus(Engine::Selectable* to);
    void PressKeyFocus();
    void ShowKeyFocus();
    void ShowEnterKeyAction();
    void ForgetKeyFocus();
    void BuildCustomizeKeys();
    void LabelCustomizeKeys();
    float OffScreenBelow() const;
    float CoverageY(float coverage) const;

    // Events.
    void OnLowMemory(Tavrix::Event& event);
    void Dispatch(const char* name);
    void DispatchDeckEvent(const char* name);
    void PlaySound(int id);

    Engine::NotCloned<DeckDataPtr> deckData_;
    Engine::NotCloned<std::string> languageCode_;
    Engine::NotCloned<LocalizedDeckDataPtr> localizedData_;
    Engine::NotCloned<LocalizedDeckDataPtr> fallbackLocalizedData_;
    Engine::NotCloned<Engine::Ref<UIDeckContainer>> deckContainer_;
    Engine::NotCloned<Engine::Ref<Engine::Camera>> uiCamera_;
    Engine::NotCloned<Engine::Ref<IDeckRowScroll>> freezableScroll_;
    Engine::NotCloned<Engine::Ref<DeckDetailsAnimationManager>> deckDetailsAnimationManager_;
    Engine::NotCloned<State> currentState_ = State::COVER;
    Engine::NotCloned<Engine::Vector3> lastRotation_;
    Engine::NotCloned<bool> isPositionChanging_ = false;
    Engine::NotCloned<bool> isFullScreen_ = false;
    Engine::NotCloned<bool> coverEditing_ = false;
    // The shown language's cover overlay is read only when the box first
    // comes into view (or leaves its slot): a menu of many decks shows a few
    // at once, and reading them all would hold up its start.
    Engine::NotCloned<bool> coverOverlayPending_ = false;
    Engine::NotCloned<float> descriptionOriginalY_ = 0;
    Engine::NotCloned<int> descriptionFontSize_ = 0;
    Engine::NotCloned<float> resultScreenCoverage_ = 0;
    Engine::NotCloned<std::unique_ptr<Tavrix::CommandQueue>> commandQueue_;
    Engine::NotCloned<std::unique_ptr<FontLoader>> fontLoader_;
    Engine::NotCloned<std::shared_ptr<LoadCustomOverlaySpriteCommand>> overlaySpriteCommand_;
    Engine::NotCloned<Tavrix::IEventDispatcher*> eventDispatcher_ = nullptr;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<bool> listensToLowMemory_ = false;
    // The keys: what has the focus and whether it shows, the field being
    // edited (or about to be, from the next frame: the key that asked for
    // it must not reach the field), the state and readiness the keys saw
    // at the end of the last frame, the field's focus rings and the chips.
    Engine::NotCloned<Engine::Ref<Engine::Selectable>> keyFocus_;
    Engine::NotCloned<bool> keyFocusShown_ = false;
    // The player put the focus where it is (else it follows where it starts).
    Engine::NotCloned<bool> keyFocusChosen_ = false;
    // The details or the customisation, whichever the keys worked in last.
    Engine::NotCloned<State> keysPanel_ = State::COVER;
    Engine::NotCloned<Engine::Ref<Engine::InputField>> editing_, editNext_;
    Engine::NotCloned<State> keysState_ = State::COVER;
    Engine::NotCloned<bool> keysReady_ = false;
    Engine::NotCloned<std::vector<Engine::Ref<Engine::Graphic>>> fieldRings_;
    Engine::NotCloned<Engine::Ref<Engine::SceneObject>> customizeKeys_;
    Engine::NotCloned<std::vector<Engine::Ref<Look::LookText>>> customizeKeyLabels_;
    Engine::NotCloned<std::string> labelledFor_;
    // Whether the details' Enter chip shows the pencil (1) or play (0); -1 not set yet.
    Engine::NotCloned<int> enterShowsPencil_ = -1;
    // Expires with the box: command callbacks that come after it went do nothing.
    Engine::NotCloned<std::shared_ptr<int>> life_;
};

}  // namespace Charadix
