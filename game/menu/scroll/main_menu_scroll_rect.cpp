/*
 * Scrolls the main menu vertically, by a glide at constant speed, a jump or a single step, and
 * freezes the deck rows that are off screen. ScrollToChild and JumpToChild share
 * GetAnchoredPosition, which turns a target's place into content units. Each update moves the
 * glide first and then judges the rows, so they are judged where the content now stands. Init has
 * to run once the rows exist, as only the rows it collects are frozen or released.
 */
#include "game/menu/scroll/main_menu_scroll_rect.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Charadix {

namespace {
// Moves of the content no longer than this count as standing still.
constexpr float kMoved = 1e-5f;
}

UIMainMenuManagerScrollRect::UIMainMenuManagerScrollRect() {
    setHorizontal(false);
    setVertical(true);
}

UIMainMenuManagerScrollRect::UIMainMenuManagerScrollRect(const UIMainMenuManagerScrollRect& o)
    : Engine::ScrollRect(o), topBar(o.topBar), autoScrollSpeed(o.autoScrollSpeed) {}

UIMainMenuManagerScrollRect& UIMainMenuManagerScrollRect::operator=(
    const UIMainMenuManagerScrollRect& o) {
    Engine::ScrollRect::operator=(o);
    topBar = o.topBar;
    autoScrollSpeed = o.autoScrollSpeed;
    return *this;
}

void UIMainMenuManagerScrollRect::RemapReferences(const Engine::CloneMap& map) {
    Engine::ScrollRect::RemapReferences(map);
    topBar = map.Remap(topBar);
}

// The camera stays null when there is no canvas or its camera is of another type; ToScreen then
// passes positions through unchanged.
void UIMainMenuManagerScrollRect::Awake() {
    if (Engine::Canvas* canvas = Engine::Canvas::Find(transform()))
        canvasCamera = dynamic_cast<Engine::Camera*>(canvas->worldCamera());
    else
        canvasCamera = nullptr;
}

// Clearing the list first lets this run again after rows are added, without duplicates. Inactive
// rows are collected too.
void UIMainMenuManagerScrollRect::Init() {
    if (Engine::RectTransform* c = content()) lastAnchoredPosition = c->anchoredPosition();
    deckScrollRects.clear();
    for (FreezableScrollRect* row : GetComponentsInChildren<FreezableScrollRect>(true))
        deckScrollRects.emplace_back(row);
}

Engine::Vector3 UIMainMenuManagerScrollRect::ToScreen(Engine::Vector3 world) const {
    if (const Engine::Camera* camera = canvasCamera.get()) return camera->WorldToScreenPoint(world);
    return world;
}

// The result is the target's place in the content's space, raised by the offset; callers negate it
// to get a content position. Were CANVAS_HEIGHT 1080, a target 300 high at y -1500 under a bar of
// 80 would give 390 + 80 - 1500 = -1030, so the content goes to 1030.
Engine::Vector2 UIMainMenuManagerScrollRect::GetAnchoredPosition(
    const Engine::RectTransform* target, bool inMiddle) const {
    Engine::RectTransform* c = content();
    if (!target || !c) return Engine::Vector2::zero();
    float offset = inMiddle ? (CANVAS_HEIGHT - target->rect().height) * 0.5f : 0;
    if (const Engine::RectTransform* bar = topBar.get()) {
        // The bar's height in the content's units, whatever the canvas's scale.
        const auto corners = bar->GetWorldCorners();
        // Corner 2 is the top right and corner 0 the bottom left, so their difference in y is the
        // bar's height.
        const Engine::Vector3 top = c->InverseTransformPoint(corners[2]);
        const Engine::Vector3 bottom = c->InverseTransformPoint(corners[0]);
        offset += top.y - bottom.y;
    }
    const Engine::Vector3 screen = ToScreen(target->position());
    Engine::Vector2 local;
    if (!Engine::ScreenPointToLocalPointInRectangle(c, Engine::Vector2(screen.x, screen.y),
                                                    canvasCamera.get(), local))
        return Engine::Vector2::zero();
    return Engine::Vector2(local.x, local.y + offset);
}

void UIMainMenuManagerScrollRect::AutoScrollTo(Engine::Vector2 position) {
    scrollTo = position;
    isAutoScroll = true;
}

void UIMainMenuManagerScrollRect::ScrollToChild(const Engine::RectTransform* rect) {
    AutoScrollTo(GetAnchoredPosition(rect, true) * -1.0f);
}

void UIMainMenuManagerScrollRect::JumpToChild(const Engine::RectTransform* rect) {
    Engine::RectTransform* c = content();
    if (!c || !rect) return;
    c->setAnchoredPosition(Engine::Vector2(0, -GetAnchoredPosition(rect, true).y));
}

void UIMainMenuManagerScrollRect::ScrollUp(float value) {
    Engine::RectTransform* c = content();
    // A normalised position of 1 is the top and 0 the bottom; the content's y grows as the view
    // goes down, hence the minus sign below.
    if (!c || !(verticalNormalizedPosition() < 1)) return;
    const Engine::Vector2 p = c->anchoredPosition();
    c->setAnchoredPosition(Engine::Vector2(p.x, p.y - value));
}

void UIMainMenuManagerScrollRect::ScrollDown(float value) {
    Engine::RectTransform* c = content();
    if (!c || !(verticalNormalizedPosition() > 0)) return;
    const Engine::Vector2 p = c->anchoredPosition();
    c->setAnchoredPosition(Engine::Vector2(p.x, p.y + value));
}

void UIMainMenuManagerScrollRect::OnPointerDown(Engine::PointerEventData& eventData) {
    // A press anywhere on the view ends the glide, so it does not pull against the player.
    isAutoScroll = false;
    Engine::Transform* parent = transform()->parent();
    if (!parent) return;
    // The press is handed on to the nearest handler above, which would not get it otherwise once
    // this view has taken it.
    Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
        parent->sceneObject(), eventData, &Engine::IPointerDownHandler::OnPointerDown);
}

void UIMainMenuManagerScrollRect::Update() {
    StepAutoScroll();
    FreezeRows();
}

void UIMainMenuManagerScrollRect::StepAutoScroll() {
    Engine::RectTransform* c = content();
    if (!isAutoScroll || !c) return;
    const Engine::Vector2 p = c->anchoredPosition();
    if ((p - scrollTo).magnitude() <= kMoved) return;
    const float step = Engine::Time::deltaTime() * autoScrollSpeed;
    const float distance = scrollTo.y - p.y;
    // The last step lands on the target instead of passing it and swinging back. With steps of 40
    // from 100 to 190, the content goes to 140, then 180, and the 10 left are covered at once.
    if (std::fabs(distance) < step) {
        c->setAnchoredPosition(Engine::Vector2(0, scrollTo.y));
        isAutoScroll = false;
        return;
    }
    c->setAnchoredPosition(Engine::Vector2(p.x, p.y + (distance > 0 ? step : -step)));
}

void UIMainMenuManagerScrollRect::FreezeRows() {
    Engine::RectTransform* c = content();
    if (!c) return;
    const Engine::Vector2 p = c->anchoredPosition();
    if ((p - lastAnchoredPosition).magnitude() <= kMoved) return;
    // Stored only when the rows are judged, so a slow drift adds up until it passes the threshold.
    lastAnchoredPosition = p;
    const float height = float(Engine::Screen::height());
    for (const auto& ref : deckScrollRects) {
        FreezableScrollRect* row = ref.get();
        if (!row) continue;
        const auto* rect = Engine::ComponentCast<Engine::RectTransform>(row->transform());
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 bottomLeft = ToScreen(corners[0]);
        const Engine::Vector3 topRight = ToScreen(corners[2]);
        // A row freezes only when it is wholly above or below the screen. At a height of 1080, a
        // bottom edge at 1079.5 freezes it, while one at 1000 leaves it live.
        row->isFreezed = bottomLeft.y > height - 1 || topRight.y < 1;
    }
}

}  // namespace Charadix
