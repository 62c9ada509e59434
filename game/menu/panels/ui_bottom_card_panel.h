#pragma once
// The panel of the three bottom cards. A card's button toggles it: opening
// moves the card into the animation layer above the menu (aligned with the
// panel) and fades the click blocker in behind it; closing fades the
// blocker out, and once it has gone the cards return under the panel. The
// back key closes the first open card of credits, language, legal. Taps on
// a card while its tweens play are ignored.
//
// The footer section builds it (MenuPanels::BuildBottomCardPanel) and
// calls Init with the layer and the blocker the menu gives it.

#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "framework/presentation/tweens/tween_base.h"
#include "game/menu/panels/ui_bottom_card.h"

namespace Tavrix::SFX {
class SoundManager;
}

namespace Charadix {

class ComponentsProvider;
class GameData;

class UIBottomCardPanel : public Engine::Behaviour {
  public:
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Tavrix::TweenBase> clickBlocker;
    Engine::Ref<Engine::RectTransform> animationLayer;
    Engine::Ref<UIBottomCard> languageCard, creditsCard, legalCard;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void Init(Engine::RectTransform* layer, Tavrix::TweenBase* blocker, GameData* gameData);

    void OnCreditCardClicked();
    void OnLanguageCardClicked();
    void OnLegalCardClicked();
    void OnBackButtonClicked();
    void OnCardHideAnimationComplete();

    UIBottomCardPanel() = default;
    UIBottomCardPanel(const UIBottomCardPanel&) = default;
    UIBottomCardPanel& operator=(const UIBottomCardPanel&) = default;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Toggle(UIBottomCard* card, bool languageCard);
    void AlignAnimationLayer();
    void AlignPanelWithLayer();
    void Play(int sound);

    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<bool> listening_ = false;
};

}  // namespace Charadix
