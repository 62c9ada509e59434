/*
 * Turns a row's horizontal movement into tween positions. Init must come first, because Update
 * does nothing until the rect is stored; SetElements then fixes the order in which slots are
 * counted. After that, Update compares the content's x with lastPosition and, on a large enough
 * move, walks the elements in order and forces their tweens through SetToPercent.
 */
#include "game/menu/scroll/on_scroll.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "framework/foundation/scene/transform_extension.h"

namespace Charadix {

namespace {
constexpr float kZero = 1e-10f;
}

void UIOnScrollElement::Start() {
    for (const auto& tween : elements)
        if (Tavrix::TweenBase* t = tween.get()) t->Stop(false, false);
}

void UIOnScrollElement::SetToPercent(float percent) {
    const float p = Engine::Mathf::Clamp01(percent);
    for (const auto& tween : elements)
        if (Tavrix::TweenBase* t = tween.get()) t->ForcePercent(p);
}

void UIOnScrollElement::RemapReferences(const Engine::CloneMap& map) {
    for (auto& tween : elements) tween = map.Remap(tween);
}

void UIOnScrollController::Init() {
    auto* grid = Tavrix::TransformExtension::GetRequiredComponent<Engine::GridLayoutGroup>(this);
    horizontalDifference = grid->cellSize().x + grid->spacing().x;
    rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
}

void UIOnScrollController::SetElements(const std::vector<Engine::Component*>& boxes) {
    elements.clear();
    for (Engine::Component* box : boxes) {
        if (!box) continue;
        if (auto* element = box->GetComponent<UIOnScrollElement>()) elements.emplace_back(element);
    }
    lastPosition = Engine::Vector2::zero();
}

void UIOnScrollController::OnEnable() {
    StartCoroutine(SampleStartPosition());
}

Engine::Routine UIOnScrollController::SampleStartPosition() {
    while (startPosition.sqrMagnitude() < kZero) {
        co_await Engine::WaitForEndOfFrame();
        if (Engine::RectTransform* r = rectTransform.get()) startPosition = r->anchoredPosition();
    }
}

// The start follows the content's size: a width of 1000 gives x 500, whatever SampleStartPosition
// read before.
void UIOnScrollController::TryToUpdateStartPosition() {
    const Engine::Vector2 half = rectTransform->sizeDelta() * 0.5f;
    if ((half - startPosition).sqrMagnitude() >= kZero) startPosition = half;
}

void UIOnScrollController::Update() {
    Engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    TryToUpdateStartPosition();
    const Engine::Vector2 p = rect->anchoredPosition();
    // lastPosition changes only after a handled move, so a slow drag of 0.4 a frame adds up and
    // passes on the third frame.
    if (std::fabs(p.x - lastPosition.x) < 1) return;
    const float d = horizontalDifference;
    // Without a pitch no slot has a place to read a percentage from.
    if (d > 0) {
        float a = p.x - startPosition.x;
        for (const auto& ref : elements) {
            UIOnScrollElement* element = ref.get();
            if (!element || !element->isActiveAndEnabled()) continue;
            // With d at 300, a slot at a = -300 gets 0, at 0 gets 0.5 and at 300 gets 1. A skipped
            // element does not advance a, so the next active one takes its place.
            element->SetToPercent((a + d) / (2 * d));
            a += d;
        }
    }
    lastPosition = p;
}

}  // namespace Charadix
