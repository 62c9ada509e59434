/*
 * Runs the three bottom cards from clicks, the back key and the click blocker. Each of these ends
 * in Toggle, which closes a shown card or opens a hidden one. An opening card is moved from the
 * panel to the animation layer, and OnCardHideAnimationComplete brings the cards back once the
 * blocker has faded out. The layer is lined up with the panel before a card changes parent, so
 * both share one placement.
 */
#include "game/menu/panels/ui_bottom_card_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "framework/services/registry/application_utils.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/sound/sound_id.h"

namespace Charadix {

namespace {

// The position is set last because changing the anchors, pivot or size can shift a rect. It is
// position() and not the anchored one, as the two rects may have different parents.
void CopyPlacement(Engine::RectTransform* to, const Engine::RectTransform* from) {
    to->setAnchorMax(from->anchorMax());
    to->setAnchorMin(from->anchorMin());
    to->setPivot(from->pivot());
    to->setSizeDelta(from->sizeDelta());
    to->setPosition(from->position());
}

}  // namespace

void UIBottomCardPanel::Awake() {
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr) {
        // Paired with the Unregister in OnDestroy, so the registry does not keep a pointer to a
        // destroyed panel.
        registry->Register(this);
        soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
    }
    rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    Tavrix::ApplicationUtils::onEscapeButtonClick().Add(
        Engine::Delegate<void()>(this, &UIBottomCardPanel::OnBackButtonClicked));
    listening_ = true;
}

void UIBottomCardPanel::OnDestroy() {
    // A panel destroyed without having woken has no handler to take off.
    if (listening_)
        Tavrix::ApplicationUtils::onEscapeButtonClick().Remove(
            Engine::Delegate<void()>(this, &UIBottomCardPanel::OnBackButtonClicked));
    listening_ = false;
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr)
        registry->Unregister(this);
}

void UIBottomCardPanel::RemapReferences(const Engine::CloneMap& map) {
    clickBlocker = map.Remap(clickBlocker);
    animationLayer = map.Remap(animationLayer);
    languageCard = map.Remap(languageCard);
    creditsCard = map.Remap(creditsCard);
    legalCard = map.Remap(legalCard);
    rectTransform = map.Remap(rectTransform);
}

void UIBottomCardPanel::Init(Engine::RectTransform* layer, Tavrix::TweenBase* blocker, GameData* gameData) {
    animationLayer = layer;
    clickBlocker = blocker;
    if (blocker) {
        // The blocker starts inactive, as no card is open yet; Toggle switches it on with the
        // first one.
        blocker->sceneObject()->SetActive(false);
        // A click beside the open card closes it, as the back key does.
        if (auto* button = blocker->sceneObject()->GetComponent<Engine::Button>()) {
            const Engine::Delegate<void()> close(this, &UIBottomCardPanel::OnBackButtonClicked);
            // Removed before it is added, so calling Init again with the same blocker still leaves
            // one listener; two would toggle the card twice on one click.
            button->onClick().RemoveListener(close);
            button->onClick().AddListener(close);
        }
    }
    if (UIBottomCard* credits = creditsCard.get()) credits->Init(gameData);
}

void UIBottomCardPanel::Play(int sound) {
    if (Tavrix::SFX::SoundManager* s = soundManager_.value().get()) s->PlaySound(static_cast<SoundID>(sound));
}

void UIBottomCardPanel::AlignAnimationLayer() {
    Engine::RectTransform* layer = animationLayer.get();
    Engine::RectTransform* own = rectTransform.get();
    if (layer && own) CopyPlacement(layer, own);
}

// Copies the layer's placement to the panel and then the panel's back to the layer.
void UIBottomCardPanel::AlignPanelWithLayer() {
    // The language card's way: the panel follows the layer too, so a menu
    // that moved while the card was open finds the two together again.
    Engine::RectTransform* layer = animationLayer.get();
    Engine::RectTransform* own = rectTransform.get();
    if (layer && own) CopyPlacement(own, layer);
    AlignAnimationLayer();
}

void UIBottomCardPanel::Toggle(UIBottomCard* card, bool isLanguageCard) {
    // Clicks during a card's animation are ignored, so it is neither moved to another parent nor
    // started again halfway.
    if (!card || card->IsAnimating()) return;
    if (isLanguageCard) AlignPanelWithLayer();
    Tavrix::TweenBase* blocker = clickBlocker.get();
    if (card->IsShown()) {
        // The layer may have moved since the card opened, so the centre is taken anew before the
        // way back begins.
        if (isLanguageCard) card->RecenterCard();
        if (blocker) {
            // The cards return to the panel only when the blocker's own animation ends. The
            // handler removes itself then, so each closing adds it once.
            blocker->onComplete.Add(Engine::Delegate<void()>(this, &UIBottomCardPanel::OnCardHideAnimationComplete));
            blocker->StartOut(false);
        }
        card->Hide();
        Play(int(SoundID::CreditsClose));
        // With no blocker there is no completion to wait for, so the cards go back at once.
        if (!blocker) OnCardHideAnimationComplete();
        return;
    }
    if (!isLanguageCard) AlignAnimationLayer();
    // Must come before Show, which reads the card's parents to find the centre. The true keeps the
    // card where it is on screen while its parent changes.
    if (Engine::RectTransform* layer = animationLayer.get()) card->transform()->SetParent(layer, true);
    card->Show();
    if (blocker) {
        // The object is inactive since Init or the last closing, so it is switched on before its
        // tween starts.
        blocker->sceneObject()->SetActive(true);
        blocker->StartIn(false);
    }
    Play(int(SoundID::CreditsOpen));
}

void UIBottomCardPanel::OnCreditCardClicked() { Toggle(creditsCard.get(), false); }
void UIBottomCardPanel::OnLanguageCardClicked() { Toggle(languageCard.get(), true); }
void UIBottomCardPanel::OnLegalCardClicked() { Toggle(legalCard.get(), false); }

// Closes the first shown card in the order credits, language, legal, and does nothing when none is
// open. It goes through the click handlers, so a card that is still animating ignores it too.
void UIBottomCardPanel::OnBackButtonClicked() {
    if (UIBottomCard* c = creditsCard.get(); c && c->IsShown())
        OnCreditCardClicked();
    else if (UIBottomCard* l = languageCard.get(); l && l->IsShown())
        OnLanguageCardClicked();
    else if (UIBottomCard* g = legalCard.get(); g && g->IsShown())
        OnLegalCardClicked();
}

void UIBottomCardPanel::OnCardHideAnimationComplete() {
    if (Tavrix::TweenBase* blocker = clickBlocker.get()) {
        blocker->onComplete.Remove(
            Engine::Delegate<void()>(this, &UIBottomCardPanel::OnCardHideAnimationComplete));
        blocker->sceneObject()->SetActive(false);
    }
    // Goes over all three cards rather than remembering which one closed; a card already under the
    // panel simply keeps its parent and place.
    for (UIBottomCard* card : {creditsCard.get(), languageCard.get(), legalCard.get()})
        if (card) card->transform()->SetParent(transform(), true);
}

}  // namespace Charadix
