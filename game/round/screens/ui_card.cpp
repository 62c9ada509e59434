/*
 * Runs one card of the round: its face colour, word, timer, pictures, swipe prompt, entrances and
 * exits. Awake hooks up the tween callbacks, and Start opens the way for the word to be fitted
 * again whenever the face changes size. After that the card is driven from outside: text calls
 * bring the language up to date first, and verdict and camera calls both end in ApplyFace, which
 * paints from the stored state. The entrances set the word and the prompt with
 * ForceRestartDragMode, and a finished hide switches the whole object off. Most parts are optional
 * and tested for null before use, so a card built without one skips that effect.
 */
#include "game/round/screens/ui_card.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/screen/screen_position_util.h"
#include "game/content/locale/language_util.h"
#include "game/ui/look/fonts.h"
#include "game/ui/look/space.h"

namespace Charadix {

using Engine::Vector2;
using Engine::Vector3;
using Tavrix::TweenBase;

namespace {

// Halves go to the even neighbour: 10.5 shows 10, 11.5 shows 12.
std::int32_t RoundHalfToEven(float value) {
    // Both 10.5 and 11.5 leave a rest of exactly 0.5, so the parity of the floor decides: 10 is
    // even and stays, 11 is odd and goes up to 12. It holds below zero too: -2.5 has the floor -3,
    // which is odd, and gives -2. The result must fit 32 bits for the cast to be defined.
    const double v = value;
    const double down = std::floor(v);
    const double rest = v - down;
    double r = rest < 0.5 ? down : rest > 0.5 ? down + 1 : (std::fmod(down, 2.0) == 0 ? down : down + 1);
    return static_cast<std::int32_t>(r);
}

// Minutes, a colon and two-digit seconds; the integer division and
// remainder truncate towards zero, so a negative time shows its sign in
// the seconds ("0:-05").
std::string TimerText(std::int32_t s) {
    // 75 gives 1 and 15, shown as "1:15"; 605 gives 10 and 5, and the padding below makes it
    // "10:05".
    std::int32_t minutes = s / 60, seconds = s % 60;
    std::string text = std::to_string(minutes) + ":";
    if (seconds < 0) text += "-";
    std::int32_t a = std::abs(seconds);
    if (a < 10) text += "0";
    return text + std::to_string(a);
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float fits easily in 32 characters; to_chars writes no terminator, so
    // the string is built from the end it returns.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Read afresh on each call and not kept, so a language chosen while the card exists is picked up
// by the next SetText or SetSwipeText.
std::string SelectedLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

// Gives null for a null component, so callers can hand over an optional part unchecked and test
// just the result.
Engine::RectTransform* RectOf(const Engine::Component* c) {
    return c ? Engine::ComponentCast<Engine::RectTransform>(c->transform()) : nullptr;
}

}  // namespace

// --- waking, starting, layout ---------------------------------------------

void UICard::Awake() {
    // The end of the hide's move is what switches the card off, through OnHideComplete; the hide's
    // scale tween reports nothing here.
    if (hideCardPositionTween) hideCardPositionTween->onComplete.Add({this, &UICard::OnHideComplete});
    if (swipeUpAlphaTween)
        swipeUpAlphaTween->onComplete.Add({this, &UICard::OnSwipeUpAlphaComplete});
    // The prompt begins switched off; ForceRestartDragMode and SwitchRestartDragMode switch it on
    // before they touch its fade.
    if (swipeUpAlphaTween) swipeUpAlphaTween->sceneObject()->SetActive(false);
    // The word's resting place is taken before HideTime can centre it; SetTime puts the word back
    // here when the timer returns.
    if (cardText) cardTextPosition = cardText->transform()->localPosition();
    float aspect = Engine::Screen::height() > 0 ? float(Engine::Screen::width()) /
                                                      float(Engine::Screen::height())
                                                : 0.0f;
    // The share of the screen the restart card covers runs from the maximum at aspect 0 to the
    // minimum at aspect 1, and the clamp holds it at the minimum for anything wider. A 1280 by 720
    // screen has an aspect of about 1.78 and so takes the minimum; a 720 by 1280 one, at 0.5625,
    // lies a little over half way there. A height of zero counts as aspect 0, which avoids the
    // division.
    resultScreenCoverage = resultScreenCoverageMax + (resultScreenCoverageMin - resultScreenCoverageMax) *
                                                         Engine::Mathf::Clamp01(aspect);
}

void UICard::Start() {
    // Layout calls that come before this are ignored, so the first fitting happens here, and it
    // alone is logged.
    started_ = true;
    if (adjustTextFields) ApplyTextLimits(true);
}

// When the card is first switched on, Start has not run yet and does the fitting itself; this
// serves the later times.
void UICard::OnEnable() {
    // The window may have changed size while the card was off.
    if (started_ && adjustTextFields) ApplyTextLimits(false);
}

// May be called often during a resize; ApplyTextLimits returns early when the face has kept its
// size.
void UICard::OnRectTransformDimensionsChange() {
    if (started_ && adjustTextFields) ApplyTextLimits(false);
}

void UICard::ApplyTextLimits(bool log) {
    Engine::RectTransform* face = RectOf(colorOverlay.get());
    if (!face || !cardText) return;
    Vector2 size = face->rect().size();
    // With `log` set the limits are applied even if the size is unchanged, so the call from Start
    // goes through whatever was stored before.
    if (!log && size == limitedFace_.value()) return;
    limitedFace_ = size;
    // The word reads along the face's width, so its lines are bounded by
    // the width and its height by the face's height less the timer's band.
    const float maxHorizontal = std::max(0.0f, size.x - kTextWidthMargin);
    // The floor at zero keeps a face smaller than its margins from giving the word a negative box.
    const float maxVertical = std::max(0.0f, size.y - kTextHeightMargin);
    // The fitter is given the same limits as the box below, so that the two agree on how large the
    // word may grow.
    if (auto* fitter = cardText->sceneObject()->GetComponent<Tavrix::LimitedContentSizeFitter>()) {
        fitter->maxHorizontalSize = maxHorizontal;
        fitter->maxVerticalSize = maxVertical;
    }
    if (log)
        Engine::Debug::Log("CARD TEST: Setting maxValues :" + FloatText(maxVertical) + ", " +
                           FloatText(maxHorizontal));
    cardText->rectTransform()->setSizeDelta(Vector2(maxHorizontal, maxVertical));
    // Must follow the new box size, since the word is fitted to that box.
    cardText->Refit();
    if (keysHint) {
        Engine::RectTransform* hint = keysHint->rectTransform();
        hint->setSizeDelta(Vector2(maxHorizontal, hint->sizeDelta().y));
    }
}

void UICard::ApplyLanguage(const std::string& language) {
    // SetText and SetSwipeText come through here each time; with the language unchanged the cost
    // is one comparison.
    if (language == language_.value()) return;
    language_ = language;
    const bool rtl = Look::Fonts::IsRightToLeft(language);
    if (cardText) cardText->SetLanguage(language);
    if (swipeCardText) swipeCardText->SetLanguage(language);
    if (keysHint) keysHint->SetLanguage(language);
    if (timeText) {
        // Times are Western digits read left to right in every language, in
        // the same face everywhere; only their corner follows the language.
        timeText->SetLanguage(LanguageUtil::DEFAULT_LANGUAGE_CODE);
        timeText->SetLeftToRight(true);
        timeText->SetAlign(rtl ? Look::Align::Start : Look::Align::End, Look::VAlign::Top);
    }
    // The timer sits in the top corner where the reading starts.
    if (Engine::RectTransform* t =
            timeContainer ? Engine::ComponentCast<Engine::RectTransform>(timeContainer->transform())
                          : nullptr) {
        const float side = rtl ? 0.0f : 1.0f;
        // The magnitude is taken because the offset may already have been mirrored by an earlier
        // language. An offset of 80 becomes -80 for a right-to-left language and 80 again on the
        // way back, however often the language changes.
        const float x = std::fabs(t->anchoredPosition().x);
        // Anchors and pivot move to the same corner together, so the offset is measured from that
        // corner to the timer's own; changing one without the other would shift the timer by its
        // width.
        t->setAnchorMin(Vector2(side, 1));
        t->setAnchorMax(Vector2(side, 1));
        t->setPivot(Vector2(side, 1));
        t->setAnchoredPosition(Vector2(rtl ? -x : x, t->anchoredPosition().y));
        // The pulse grows from that corner.
        if (timeText) timeText->rectTransform()->setPivot(Vector2(side, 1));
    }
    // Comes last, as the prompt's direction and the width of its text depend on the language set
    // above.
    LayOutPrompt();
}

void UICard::LayOutPrompt() {
    // Centres the arrow and the text as one group. With an arrow 40 wide, a gap of 8 and a text of
    // 200 the total is 248: the arrow's centre lands at -104 and the text's at 24, so the group
    // spans -124 to 124. Right to left, both signs flip and the arrow stands at 104.
    if (!swipeCardText || !swipeArrow) return;
    const bool rtl = swipeCardText->rightToLeft();
    const float gap = Look::Space::xs;
    const float arrow = swipeArrow->rectTransform()->sizeDelta().x;
    // Rounding up and adding two units keeps the box slightly wider than the measured text.
    float width = std::ceil(swipeCardText->preferredWidth()) + 2;
    Engine::RectTransform* text = swipeCardText->rectTransform();
    text->setSizeDelta(Vector2(width, text->sizeDelta().y));
    const float total = arrow + gap + width;
    // The arrow comes first in the reading direction.
    float arrowX = -total / 2 + arrow / 2, textX = -total / 2 + arrow + gap + width / 2;
    if (rtl) arrowX = -arrowX, textX = -textX;
    swipeArrow->rectTransform()->setAnchoredPosition(Vector2(arrowX, 0));
    text->setAnchoredPosition(Vector2(textX, 0));
}

// --- colours ---------------------------------------------------------------

void UICard::OverrideColors(const std::optional<ColorWrapper>& normal,
                            const std::optional<ColorWrapper>& correct,
                            const std::optional<ColorWrapper>& pass,
                            const std::optional<ColorWrapper>& timesUp,
                            const std::optional<ColorWrapper>& text) {
    // The colours are only stored here. They reach the face at the next SetNormal, SetCorrect,
    // SetPassed, SetTimesUp or SetCameraPreview, so set them before the state they are meant for.
    overrideNormalColor = normal;
    overrideCorrectColor = correct;
    overridePassColor = pass;
    overrideTimesUpColor = timesUp;
    overrideTextColor = text;
}

Look::Swatch UICard::faceColors() const {
    Engine::Color fill;
    switch (state_.value()) {
        case Look::CardState::Normal: fill = Look::Override(overrideNormalColor, normalColor); break;
        case Look::CardState::Correct: fill = Look::Override(overrideCorrectColor, correctColor); break;
        case Look::CardState::Pass: fill = Look::Override(overridePassColor, passColor); break;
        case Look::CardState::TimeUp: fill = Look::Override(overrideTimesUpColor, timesUpColor); break;
    }
    // Without an override the text colour is chosen from the fill actually in use, so a deck's own
    // face colour also decides the colour of its text.
    return {fill, Look::Override(overrideTextColor, Look::TextOn(fill))};
}

void UICard::SetFace(Look::CardState state) {
    state_ = state;
    ApplyFace();
}

void UICard::ApplyFace() {
    Look::Swatch s = faceColors();
    Engine::Color fill = s.fill;
    // Only the local copy is thinned, so repainting over the camera again and again does not fade
    // the face further. The text colour was already chosen from the full fill.
    if (cameraShown_) fill.a *= kFaceAlphaOverCamera;
    if (colorOverlay) colorOverlay->setColor(fill);
    for (Look::LookText* t : {cardText.get(), timeText.get(), swipeCardText.get(), keysHint.get()})
        if (t) t->setColor(s.text);
    if (swipeArrow) swipeArrow->setColor(s.text);
}

void UICard::SetNormal() {
    SetFace(Look::CardState::Normal);
    // Going back to normal also takes away the picture, including one put there by SetInstruction,
    // as both share animationImage. An instruction therefore has to be set after this call. The
    // verdict states leave the picture alone.
    SetAnimation(nullptr);
}
void UICard::SetCorrect() { SetFace(Look::CardState::Correct); }
void UICard::SetPassed() { SetFace(Look::CardState::Pass); }
void UICard::SetTimesUp() { SetFace(Look::CardState::TimeUp); }

// --- entrances and exits ---------------------------------------------------

void UICard::ShowForLevelStart() {
    if (levelStartScaleTween) levelStartScaleTween->StartIn();
    // Shows the word and puts the swipe prompt away at once, in case the card last served as the
    // restart card.
    ForceRestartDragMode(true);
}

void UICard::ShowNewCard() {
    // A card shown again before its own hide has ended must not be switched
    // off by that hide a moment later.
    if (hideCardPositionTween) hideCardPositionTween->Stop(false, false);
    if (hideCardScaleTween) hideCardScaleTween->Stop(false, false);
    // The callbacks are set before the run starts, so a run of no length
    // reports too.
    if (newCardPositionTween) {
        // The same card is shown many times, and without clearing, each show would add another
        // handler and the swap would be reported more than once. Clearing drops every listener on
        // these two events, so others should use onAnimtionSwapPointReached and
        // onAnimationComplete instead.
        newCardPositionTween->onPartComplete.Clear();
        newCardPositionTween->onPartComplete.Add({this, &UICard::OnNewCardPart});
        newCardPositionTween->onComplete.Clear();
        newCardPositionTween->onComplete.Add({this, &UICard::OnNewCardComplete});
        newCardPositionTween->StartIn();
    }
    // BuildCard gives this the length of both halves of the slide, 0.16 + 0.22 = 0.38 seconds, so
    // growth and slide end together.
    if (newCardScaleTween) newCardScaleTween->StartIn();
    ForceRestartDragMode(true);
}

void UICard::OnNewCardPart(TweenBase::TweenState part) {
    // The slide is a ping-pong, and the end of its IN part is the far point, where the card stands
    // 1100 units aside as BuildCard sets it. That is the moment for the owner to change which card
    // lies on top, before the way back begins.
    if (part == TweenBase::TweenState::IN && onAnimtionSwapPointReached)
        onAnimtionSwapPointReached.value()();
}

// Clears its own subscription first, then runs a copy of the callback: a handler that replaces
// onAnimationComplete would otherwise destroy the function it is running in.
void UICard::OnNewCardComplete() {
    if (newCardPositionTween) newCardPositionTween->onComplete.Clear();
    if (onAnimationComplete) {
        // The handler may set a new one.
        Callback run = onAnimationComplete.value();
        run();
    }
}

void UICard::HideCard() {
    // Without this tween nothing reports the end of the hide, and the card stays switched on.
    if (hideCardPositionTween) hideCardPositionTween->StartIn();
    if (hideCardScaleTween) hideCardScaleTween->StartIn();
}

void UICard::OnHideComplete() {
    sceneObject()->SetActive(false);
}

void UICard::LeaveScreen() {
    if (!leaveScreenTween) return;
    auto* parent = Engine::ComponentCast<Engine::RectTransform>(transform()->parent());
    auto* image = cardImageObject ? Engine::ComponentCast<Engine::RectTransform>(
                                        cardImageObject->transform())
                                  : nullptr;
    // The target is worked out on each exit, because it depends on the present sizes of the face
    // and the parent. If either rect is missing, the end stays as the tween last had it.
    if (parent && image)
        leaveScreenTween->endPosition.y =
            Tavrix::ScreenPositionUtil::GetOffScreenPosition(image, parent, true);
    leaveScreenTween->StartIn();
}

void UICard::AbortLeaveScreen() {
    if (leaveScreenTween) leaveScreenTween->Stop(false, false);
}

void UICard::ShowAsRestart() {
    if (!showAsRestartTween) return;
    auto* parent = Engine::ComponentCast<Engine::RectTransform>(transform()->parent());
    auto* image = cardImageObject ? Engine::ComponentCast<Engine::RectTransform>(
                                        cardImageObject->transform())
                                  : nullptr;
    // Both ends are set before the start: the card comes in from off the screen and rests where it
    // covers resultScreenCoverage, the share found in Awake. The end set here is also what
    // resultCardInitialPosition reports.
    if (parent && image) {
        showAsRestartTween->endPosition.y = Tavrix::ScreenPositionUtil::GetPositionFromCoverage(
            image, parent, resultScreenCoverage);
        showAsRestartTween->startPosition.y =
            Tavrix::ScreenPositionUtil::GetOffScreenPosition(image, parent, false);
    }
    showAsRestartTween->StartIn();
}

bool UICard::IsAnimating() const {
    // Counts only the new card's slide; a card that is hiding, leaving or rising as the restart
    // card answers false.
    return newCardPositionTween && newCardPositionTween->isPlaying();
}

float UICard::resultCardInitialPosition() const {
    // The resting height of the restart card. It is meaningful once ShowAsRestart has run; before
    // that it is whatever the tween was built with, and zero without a tween.
    return showAsRestartTween ? showAsRestartTween->endPosition.y : 0.0f;
}

Engine::RectTransform* UICard::rectTransform() const {
    return Engine::ComponentCast<Engine::RectTransform>(transform());
}

// --- the word and the timer ------------------------------------------------

void UICard::SetText(const std::string& text, Look::TypeRole role) {
    // The language comes before the text, so that the new word is set in the right script from the
    // start.
    ApplyLanguage(SelectedLanguage());
    // Each new text hides the tilt keys, so ShowKeysHint(true) has to come after SetText.
    ShowKeysHint(false);
    if (cardText) {
        if (cardText->role() != role) cardText->SetRole(role);
        cardText->setText(text);
        cardText->transform()->setLocalScale(Vector3::one());
    }
    // Undoes the inverse that SetTextScale left here. It must be reset along with the word's
    // scale, or the timer would keep the size meant for the last decorated word.
    if (timeContainer) timeContainer->transform()->setLocalScale(Vector3::one());
    // Ends a pop still running from the previous word, so that it does not carry over to this one.
    if (textTween) textTween->FastForwardOut(false);
}

void UICard::SetTextScale(float scale) {
    if (cardText) cardText->transform()->setLocalScale(Vector3(scale, scale, scale));
    // The timer hangs inside the word's box and inherits its scale. A word at 2 gives the
    // container 0.5, and the product is 1. Zero has no inverse, so the container then keeps its
    // scale.
    if (timeContainer && scale != 0) {
        float inverse = 1 / scale;
        timeContainer->transform()->setLocalScale(Vector3(inverse, inverse, inverse));
    }
}

void UICard::AnimateText() {
    if (textTween) textTween->StartIn();
}

void UICard::SetTime(float time) {
    const std::int32_t s = RoundHalfToEven(time);
    // Lets the time be passed in every frame: the text is rebuilt and the pulse started only when
    // the rounded second changes.
    if (s == currentTime) return;
    currentTime = s;
    if (timeText) timeText->setText(TimerText(s));
    if (time <= 10 && timeTween) {
        // One pulse a second, from 1.1 at ten seconds to 1.35 at zero; a
        // pulse still running goes on towards the new size.
        float k = 1.1f + 0.025f * float(10 - s);
        // At 9.4 the timer shows 0:09 and the pulse reaches 1.1 + 0.025 = 1.125; at 5 it reaches
        // 1.225. The size is set before the start so that this pulse already uses it.
        timeTween->endScale = Vector3(k, k, k);
        timeTween->StartIn();
    }
    if (timeText && !timeText->sceneObject()->activeSelf()) {
        timeText->sceneObject()->SetActive(true);
        // HideTime moved the word to the middle; with the timer back it returns to the place
        // recorded in Awake.
        if (cardText) cardText->transform()->setLocalPosition(cardTextPosition);
    }
}

void UICard::HideTime() {
    if (timeText) timeText->sceneObject()->SetActive(false);
    if (cardText) {
        Engine::RectTransform* r = cardText->rectTransform();
        // With no timer beside it the word is centred across the face; its height is left as it
        // is.
        r->setAnchoredPosition(Vector2(0, r->anchoredPosition().y));
    }
}

// --- pictures --------------------------------------------------------------

void UICard::SetAnimation(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (!animationImage) return;
    if (!texture) {
        // The image is released from its texture before the sprite is emptied, so nothing from the
        // old picture is left attached to it.
        Tavrix::AdvancedTexture::Detach(animationImage.get());
        animationImage->sceneObject()->SetActive(false);
        animationImage->setSprite(nullptr);
        return;
    }
    SetAnimationImage(texture);
    Engine::RectTransform* face = RectOf(colorOverlay.get());
    Engine::RectTransform* image = animationImage->rectTransform();
    if (face && image) {
        Vector2 f = face->rect().size(), i = image->rect().size();
        // Stretches the picture to the face on each axis separately: 640 by 360 on a face of 1280
        // by 720 gets a scale of 2 both ways. A picture with no width or height is left alone,
        // which avoids dividing by zero.
        if (i.x > 0 && i.y > 0) image->setLocalScale(Vector3(f.x / i.x, f.y / i.y, 0));
    }
}

void UICard::SetAnimationImage(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (!animationImage || !texture) return;
    // The pictures are made as the players see the card, landscape, and the
    // card is laid out that way: shown as they are.
    texture->AttachTo(animationImage.get(), false, true);
    animationImage->sceneObject()->SetActive(true);
}

void UICard::SetInstruction(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (texture) {
        // Shows the instruction through the same image as the animations, so whichever was set
        // last is the one seen. Unlike SetAnimation it does not rescale the image.
        SetAnimationImage(texture);
        return;
    }
    if (!animationImage) return;
    animationImage->sceneObject()->SetActive(false);
    animationImage->setSprite(nullptr);
}

void UICard::SetGameOverlay(const std::shared_ptr<Tavrix::AdvancedTexture>& texture) {
    if (!gameOverlay) return;
    if (!texture) {
        gameOverlay->sceneObject()->SetActive(false);
        return;
    }
    // A deck's round overlay is drawn for the card standing upright in the
    // phone's hand; turned a quarter to the left it frames the card as the
    // players saw it at the forehead.
    texture->AttachTo(gameOverlay.get(), true, false);
    gameOverlay->sceneObject()->SetActive(true);
}

void UICard::SetCameraPreview(std::shared_ptr<Engine::Texture2D> texture) {
    // Settled first, because the pointer is moved from just below and ApplyFace reads the flag to
    // decide how far the face is thinned. A null texture takes the preview away and brings the
    // full face back.
    cameraShown_ = texture != nullptr;
    if (cameraPreview) {
        cameraPreview->setTexture(std::move(texture));
        cameraPreview->sceneObject()->SetActive(cameraShown_);
    }
    ApplyFace();
}

void UICard::SetSwipeText(const std::string& text) {
    ApplyLanguage(SelectedLanguage());
    if (swipeCardText) swipeCardText->setText(text);
    // Needs the new text in place, since the prompt is centred by its measured width.
    LayOutPrompt();
}

void UICard::ShowKeysHint(bool show) {
    if (keysHint) keysHint->sceneObject()->SetActive(show);
}

void UICard::SetFont(Engine::Font*, const DeckData*) {
    // Changes nothing on the card: the type follows the language through ApplyLanguage, whatever
    // font or deck is passed.
    Engine::Debug::LogWarning(
        "Setting font dynamically other than through localization is no longer supported.");
}

void UICard::SetDefaultFont() {
    Engine::Debug::LogWarning(
        "Setting font dynamically other than through localization is no longer supported.");
}

// --- prompt and word -------------------------------------------------------

void UICard::OnSwipeUpAlphaComplete() {
    auto* group = swipeUpAlphaTween ? swipeUpAlphaTween->sceneObject()->GetComponent<Engine::CanvasGroup>()
                                    : nullptr;
    // Runs after a fade in either direction, so the alpha tells which it was: at zero the prompt
    // is switched off, otherwise it stays on.
    if (group) swipeUpAlphaTween->sceneObject()->SetActive(group->alpha() > 0);
}

void UICard::ForceRestartDragMode(bool showText) {
    // Switched on even when it is about to be hidden, so the fade has an active object to work on;
    // OnSwipeUpAlphaComplete switches it off again once its alpha is zero.
    if (swipeUpAlphaTween) swipeUpAlphaTween->sceneObject()->SetActive(true);
    if (showText) {
        // Word and prompt are always driven in opposite directions, so that just one of them is
        // left showing.
        if (swipeUpAlphaTween) swipeUpAlphaTween->FastForwardOut(true);
        if (textAlphaTween) textAlphaTween->FastForwardIn(true);
    } else {
        if (swipeUpAlphaTween) swipeUpAlphaTween->FastForwardIn(true);
        if (textAlphaTween) textAlphaTween->FastForwardOut(true);
    }
}

void UICard::SwitchRestartDragMode(bool showText) {
    // The same exchange as ForceRestartDragMode, but as a cross-fade, 0.25 seconds long on a card
    // from BuildCard. Use this one while the player is watching and the other when the card is
    // being set up.
    if (swipeUpAlphaTween) swipeUpAlphaTween->sceneObject()->SetActive(true);
    if (showText) {
        if (swipeUpAlphaTween) swipeUpAlphaTween->StartOut(true);
        if (textAlphaTween) textAlphaTween->StartIn(true);
    } else {
        if (swipeUpAlphaTween) swipeUpAlphaTween->StartIn(true);
        if (textAlphaTween) textAlphaTween->StartOut(true);
    }
}

// --- drags -----------------------------------------------------------------

template <class H>
void UICard::PassUp(Engine::PointerEventData& eventData,
                    void (H::*handler)(Engine::PointerEventData&)) {
    // The search starts at the parent, not here: the card handles these events itself, so starting
    // from its own object would find it again and never end.
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    Engine::ExecuteEvents::ExecuteHierarchy<H>(parent->sceneObject(), eventData, handler);
}

void UICard::OnBeginDrag(Engine::PointerEventData& eventData) {
    // With interceptDrags off the drag belongs to whatever handler lies above the card, and the
    // card's own listeners hear nothing. All three drag events test the flag separately, so it
    // should not change in the middle of a drag.
    if (!interceptDrags) return PassUp<Engine::IBeginDragHandler>(eventData, &Engine::IBeginDragHandler::OnBeginDrag);
    onBeginDrag.value().Raise(eventData);
}

void UICard::OnDrag(Engine::PointerEventData& eventData) {
    if (!interceptDrags) return PassUp<Engine::IDragHandler>(eventData, &Engine::IDragHandler::OnDrag);
    onDrag.value().Raise(eventData);
}

void UICard::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!interceptDrags) return PassUp<Engine::IEndDragHandler>(eventData, &Engine::IEndDragHandler::OnEndDrag);
    onEndDrag.value().Raise(eventData);
}

// --- clones ----------------------------------------------------------------

void UICard::RemapReferences(const Engine::CloneMap& map) {
    // Points a cloned card at its own parts instead of those of the card it was copied from. A new
    // field that refers to a part needs its line here too, or the clone would go on driving the
    // original's.
    cameraPreview = map.Remap(cameraPreview);
    animationImage = map.Remap(animationImage);
    colorOverlay = map.Remap(colorOverlay);
    cardText = map.Remap(cardText);
    timeText = map.Remap(timeText);
    swipeCardText = map.Remap(swipeCardText);
    rotationLockPromptText = map.Remap(rotationLockPromptText);
    timeContainer = map.Remap(timeContainer);
    cardImageObject = map.Remap(cardImageObject);
    gameOverlay = map.Remap(gameOverlay);
    keysHint = map.Remap(keysHint);
    swipeArrow = map.Remap(swipeArrow);
    levelStartScaleTween = map.Remap(levelStartScaleTween);
    newCardPositionTween = map.Remap(newCardPositionTween);
    newCardScaleTween = map.Remap(newCardScaleTween);
    hideCardPositionTween = map.Remap(hideCardPositionTween);
    hideCardScaleTween = map.Remap(hideCardScaleTween);
    leaveScreenTween = map.Remap(leaveScreenTween);
    showAsRestartTween = map.Remap(showAsRestartTween);
    textTween = map.Remap(textTween);
    timeTween = map.Remap(timeTween);
    swipeUpAlphaTween = map.Remap(swipeUpAlphaTween);
    textAlphaTween = map.Remap(textAlphaTween);
}

}  // namespace Charadix
