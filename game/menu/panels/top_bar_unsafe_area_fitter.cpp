/*
 * Raises the top bar's upper anchor past its parent so that it also covers the strip above the
 * safe area. Awake finds the source of the area and applies it once, then Update offers the area
 * each frame and ApplySafeArea drops it while it is unchanged.
 */
#include "game/menu/panels/top_bar_unsafe_area_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"

namespace Charadix {

Engine::Rect SafeAreaComponent::safeArea() const { return Engine::Screen::safeArea(); }

void TopBarUnsafeAreaFitter::Awake() {
    rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    // Starts at the parent and stops at the nearest ancestor that has the component.
    for (Engine::Transform* t = transform()->parent(); t && !safeAreaComponent; t = t->parent())
        safeAreaComponent = t->sceneObject()->GetComponent<SafeAreaComponent>();
    if (SafeAreaComponent* safe = safeAreaComponent.get()) ApplySafeArea(safe->safeArea());
}

void TopBarUnsafeAreaFitter::Update() {
    if (SafeAreaComponent* safe = safeAreaComponent.get()) ApplySafeArea(safe->safeArea());
}

void TopBarUnsafeAreaFitter::RemapReferences(const Engine::CloneMap& map) {
    rectTransform = map.Remap(rectTransform);
    safeAreaComponent = map.Remap(safeAreaComponent);
}

void TopBarUnsafeAreaFitter::ApplySafeArea(Engine::Rect area) {
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    const float screenHeight = float(Engine::Screen::height());
    Engine::RectTransform* rect = rectTransform.get();
    if (!rect || screenHeight <= 0) return;
    const float top = (area.y + area.height) / screenHeight;
    if (top <= 0) return;
    ++applied_;
    // An area from y 0, 1900 high on a 2000 screen, gives top 0.95 and an anchor of 1 + 0.05 /
    // 0.95, about 1.053; 0.95 times that is the full height.
    rect->setAnchorMax(Engine::Vector2(1, 1 + (area.y / screenHeight + 1 - top) / top));
}

}  // namespace Charadix
