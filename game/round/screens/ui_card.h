#pragma once
// One card of the round screen: the word (or an instruction) on a face
// tinted in the colour of the card's state, the round timer in the corner,
// the deck's overlay picture and an optional instruction or effect picture,
// over the front camera's picture while the round is recorded. The round
// screen holds two and alternates them for each new word (UICardManager);
// the recorder drives cards of its own. A card listens to no event: every
// change comes from a caller.
//
// A card can also be the restart card: parked at the bottom edge in front
// of a card screen, it shows a swipe-up prompt instead of the word and
// hands its drags to the presenter (interceptDrags). Otherwise its drags go
// on to the first handler above it (the round container).
//
// The card is laid out as the window is, landscape as the phone is held at
// the forehead: the word reads along the face's width. Build one with
// BuildCard (round_screen.h); the scene data (tweens with their curves and
// durations, colours, layout) is set there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/adjusters/layout_fitters.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/common/color_wrapper.h"
#include "game/ui/look/look_text.h"
#include "game/ui/look/palette.h"

namespace Engine {
class Font;
class Text;
class Texture2D;
}  // namespace Engine

namespace Tavrix {
class AdvancedTexture;
}

namespace Charadix {

class DeckData;

class UICard : public Engine::Behaviour,
               public Engine::IBeginDragHandler,
               public Engine::IDragHandler,
               public Engine::IEndDragHandler,
               public Engine::IRectTransformDimensionsHandler {
  public:
    using Callback = Engine::Delegate<void()>;
    using DragCallbacks = Engine::CallbackList<Engine::PointerEventData&>;

    // Margins the word keeps from the face's edges, along and across its
    // lines: the timer's band above and below it, and a little at the sides.
    static constexpr float kTextWidthMargin = 150;
    static constexpr float kTextHeightMargin = 300;
    // The face's opacity over the camera's picture while it is shown.
    static constexpr float kFaceAlphaOverCamera = 0.72f;

    // Run when the new-card slide finishes its in part (spelt so).
    Engine::NotCloned<Callback> onAnimtionSwapPointReached;
    // Run when the new-card slide completes.
    Engine::NotCloned<Callback> onAnimationComplete;
    // The drag handlers while interceptDrags is set.
    Engine::NotCloned<DragCallbacks> onDrag, onBeginDrag, onEndDrag;

    Engine::Ref<Engine::RawImage> cameraPreview;
    Engine::Ref<Engine::Image> animationImage;
    // The face: its colour shows the card's state.
    Engine::Ref<Engine::Image> colorOverlay;
    Engine::Ref<Look::LookText> cardText;
    // The word's local position as built, taken when the card wakes.
    Engine::Vector3 cardTextPosition;
    Engine::Ref<Look::LookText> timeText;
    Engine::Ref<Look::LookText> swipeCardText;
    // The phone's hint to unlock the screen's rotation. A window does not
    // turn, so the card is built without one and nothing reads it.
    Engine::Ref<Engine::SceneObject> rotationLockPromptText;
    Engine::Ref<Engine::SceneObject> timeContainer;
    // The face's rect: its height and pivot give the off-screen and
    // restart heights.
    Engine::Ref<Engine::SceneObject> cardImageObject;
    Engine::Ref<Engine::Image> gameOverlay;
    // Which keys tilt the device, on the first card of a round.
    Engine::Ref<Look::LookText> keysHint;
    // The swipe-up prompt's arrow, placed beside its text.
    Engine::Ref<Engine::Image> swipeArrow;

    // The card's own face colours of the four states.
    Engine::Color normalColor = Look::Palette::cardNormal;
    Engine::Color correctColor = Look::Palette::cardCorrect;
    Engine::Color passColor = Look::Palette::cardPass;
    Engine::Color timesUpColor = Look::Palette::cardTimeUp;

    Engine::Ref<Tavrix::TweenScale> levelStartScaleTween;
    // A two-part run: the end of its in part is the swap point.
    Engine::Ref<Tavrix::TweenAnchoredPosition> newCardPositionTween;
    Engine::Ref<Tavrix::TweenScale> newCardScaleTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> hideCardPositionTween;
    Engine::Ref<Tavrix::TweenScale> hideCardScaleTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> leaveScreenTween;
    Engine::Ref<Tavrix::TweenAnchoredPosition> showAsRestartTween;
    Engine::Ref<Tavrix::TweenScale> textTween;
    Engine::Ref<Tavrix::TweenScale> timeTween;
    Engine::Ref<Tavrix::TweenCanvasGroupAlpha> swipeUpAlphaTween;
    Engine::Ref<Tavrix::TweenCanvasGroupAlpha> textAlphaTween;

    // The deck's face colours; an absent one keeps the card's own. The
    // deck's card text colour, when it has one, is the text on every face.
    std::optional<ColorWrapper> overrideNormalColor, overrideCorrectColor, overridePassColor,
        overrideTimesUpColor, overrideTextColor;

    // Apply the word's size limits when the card starts.
    bool adjustTextFields = true;
    float resultScreenCoverageMin = 0.12f;  // on wide screens
    float resultScreenCoverageMax = 0.2f;   // on narrow screens
    // Share of the parent's height the restart card covers, set on waking.
    float resultScreenCoverage = 0;
    // Drags go to this card's callbacks instead of up the hierarchy.
    bool interceptDrags = false;
    // The whole second the timer shows.
    std::int32_t currentTime = 0;

    // How a plain text looked: its font, size and colour, and its shadow's
    // colour and distance when it has one.
    struct CachedData {
        Engine::Ref<Engine::Font> textFont;
        int textSize = 0;
        Engine::Color color;
        Engine::Color shadowColor;
        Engine::Vector2 shadowDistance;
    };
    // Looks of plain texts by the text; nothing fills it, and a copy of the
    // card starts empty.
    Engine::NotCloned<std::unordered_map<const Engine::Text*, CachedData>> cachedData;

    void OverrideColors(const std::optional<ColorWrapper>& normal,
                        const std::optional<ColorWrapper>& correct,
                        const std::optional<ColorWrapper>& pass,
                        const std::optional<ColorWrapper>& timesUp,
                        const std::optional<ColorWrapper>& text = std::nullopt);

    // The first card's entrance; then word shown, prompt hidden.
    void ShowForLevelStart();
    // A new card sliding in over the previous one.
    void ShowNewCard();
    // The previous card leaving; its object is switched off when it has.
    void HideCard();
    // The last card leaving the screen upwards, before the results.
    void LeaveScreen();
    void AbortLeaveScreen();
    // Rising from below the screen to the restart card's place.
    void ShowAsRestart();

    // The word (or the countdown's digit, in the countdown's larger type);
    // resets the word's and the timer's scale and ends a pop.
    void SetText(const std::string& text, Look::TypeRole role = Look::TypeRole::Word);
    void SetTextScale(float scale);
    // A pop of the word.
    void AnimateText();
    // The timer at `time` seconds left (see the source for the pulses).
    void SetTime(float time);
    // The timer off and the word centred, until the shown second changes.
    void HideTime();

    // The face in a state's colour; SetNormal also clears the animation.
    void SetNormal();
    void SetCorrect();
    void SetPassed();
    void SetTimesUp();

    // A decorator's picture over the face (null: none).
    void SetAnimation(const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    void SetAnimationImage(const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    // The instruction's picture (null: none).
    void SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    // The deck's round overlay over the face (null: none).
    void SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture);
    // The front camera's live picture under the face (null: off).
    void SetCameraPreview(std::shared_ptr<Engine::Texture2D> texture);
    void SetSwipeText(const std::string& text);
    // The tilt keys under the word, on the first card of a round.
    void ShowKeysHint(bool show);

    // Prompt and word at once: showText true shows the word and hides the
    // prompt, false the other way round.
    void ForceRestartDragMode(bool showText);
    // The same, faded (a running fade turns back from where it is).
    void SwitchRestartDragMode(bool showText);

    bool IsAnimating() const;
    // The end height of the rise to the restart place.
    float resultCardInitialPosition() const;
    Engine::RectTransform* rectTransform() const;

    // Only log: card fonts come from the localisation tables.
    void SetFont(Engine::Font* font, const DeckData* deckData);
    void SetDefaultFont();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnRectTransformDimensionsChange() override;

    // The face's current colour and the text colour on it.
    Look::Swatch faceColors() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void SetFace(Look::CardState state);
    void ApplyFace();
    // The word's box from the face's size, and the fit in it.
    void ApplyTextLimits(bool log);
    void ApplyLanguage(const std::string& language);
    void LayOutPrompt();
    void OnHideComplete();
    void OnSwipeUpAlphaComplete();
    void OnNewCardPart(Tavrix::TweenBase::TweenState part);
    void OnNewCardComplete();
    template <class H>
    void PassUp(Engine::PointerEventData& eventData, void (H::*handler)(Engine::PointerEventData&));

    Engine::NotCloned<Look::CardState> state_ = Look::CardState::Normal;
    Engine::NotCloned<bool> cameraShown_ = false;
    Engine::NotCloned<bool> started_ = false;
    Engine::NotCloned<Engine::Vector2> limitedFace_;
    Engine::NotCloned<std::string> language_;
};

}  // namespace Charadix
