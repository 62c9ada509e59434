#pragma once
// One of the three cards at the foot of the main menu (credits, language,
// legal). Closed, it is a strip under its panel; opened, it moves to the
// middle of the screen in the panel's animation layer and grows by a scale
// that follows the screen's shape (1 on a square or wider screen, up to
// expandedScaleMax on a very tall one), and its content is made from the
// content template under it and faded in. Closing plays the same tweens
// backwards and destroys the content once they have ended.
//
// The content is drawn at its own size whatever the card's scale: it is
// made under the card at the inverse scale, so a card grown 2.27 times
// shows its texts at the size they were laid out in.

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/presentation/tweens/ui_tweens.h"

namespace Charadix {

class GameData;

class UIBottomCard : public Engine::Behaviour {
  public:
    // Run after every show or hide animation.
    Engine::NotCloned<Engine::Delegate<void()>> onAnimationComplete;

    // Set by the card's builder.
    Engine::Ref<Tavrix::TweenGroup> tween;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::Transform> background;
    float expandedScaleMin = 1;
    float expandedScaleMax = 3.9f;

    float expandedScale = 1;
    Engine::Ref<Engine::SceneObject> contentInstance;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Tavrix::TweenAnchoredPosition> tweenPosition;
    // The credits card's only: the content version its version text shows.
    GameData* gameData = nullptr;
    bool isShown = false;

    // The scale an opened card takes on a screen of that size.
    static float ExpandedScaleFor(float minScale, float maxScale, float width, float height);

    void Init(GameData* data) { gameData = data; }
    void Show();
    void Hide();
    // The centre becomes the position tween's end and the card's place at once.
    void RecenterCard();
    bool IsAnimating();
    bool IsShown() const noexcept { return isShown; }
    Engine::Vector2 GetCenterPosition() const;

    UIBottomCard() = default;
    UIBottomCard(const UIBottomCard&) = default;
    UIBottomCard& operator=(const UIBottomCard&) = default;

  protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnTweenComplete();
    Tavrix::TweenScale* ScaleTween() const;
    Tavrix::TweenCanvasGroupAlpha* ContentFade() const;
};

class UICreditsCard : public UIBottomCard {};
class UILanguageCard : public UIBottomCard {};
class UILegalCard : public UIBottomCard {};

}  // namespace Charadix
