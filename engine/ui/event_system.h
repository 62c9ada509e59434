#pragma once
// Pointer events. Each frame the event system reads the engine's input
// (touches when there are any, else the left mouse button and the wheel),
// hits the graphics of every canvas layer with a GraphicRaycaster on it or
// on its root canvas (top-most first: the reverse of the draw order, so a
// nested canvas with its own sorting order is hit as it is drawn), and
// sends the handler calls below to the components that implement them,
// searching up from the hit object for the first one that handles each.
//
// Distances a finger travels are measured in reference units: the screen's
// height is 1280 of them, whatever its pixels, so a drag threshold or a
// flick speed feels the same on every screen.

#include <map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component_walk.h"

namespace Engine {

class Graphic;

struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
  public:
    virtual ~BaseEventData() = default;
    bool used() const noexcept { return used_; }
    void Use() noexcept { used_ = true; }
    void Reset() noexcept { used_ = false; }

  private:
    bool used_ = false;
};

// The screen's height in reference units.
inline constexpr float kReferenceHeight = 1280;
// Screen pixels as reference units (d pixels count as d x 1280 / screen height), and back.
float PixelsToReferenceUnits(float pixels);
Vector2 PixelsToReferenceUnits(Vector2 pixels);
float ReferenceUnitsToPixels(float units);

class PointerEventData : public BaseEventData {
  public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // −1 the mouse, else the finger id
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel's turn this frame in notches (y away from the user), for scroll handlers.
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    InputButton button = InputButton::Left;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> lastPress;
    std::vector<Ref<SceneObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData&) = 0;
};
// The wheel turned over the object.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData&) = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData&) = 0;
};
// Called every frame on the selected object (keyboard editing).
class IUpdateSelectedHandler {
  public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData&) = 0;
};

class ExecuteEvents {
  public:
    ExecuteEvents() = delete;

    // Calls the handler on every live component of the target implementing
    // it; false when there is none.
    template <class H, class D>
    static bool Execute(SceneObject* target, D& data, void (H::*fn)(D&)) {
        if (!target || !target->alive() || !target->activeInHierarchy()) return false;
        std::vector<H*> handlers;
        UIDetail::ForEachLive<H>(target, [&](H* h) { handlers.push_back(h); });
        for (H* h : handlers) (h->*fn)(data);
        return !handlers.empty();
    }
    // The first object at or above the root with a live handler.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* root) {
        if (!root) return nullptr;
        for (Transform* t = root->transform(); t; t = t->parent())
            if (UIDetail::FirstLive<H>(t->sceneObject())) return t->sceneObject();
        return nullptr;
    }
    template <class H, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* root, D& data, void (H::*fn)(D&)) {
        SceneObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data, fn);
        return handler;
    }
};

// Makes a canvas's graphics hittable: those of its own layer, and, on a
// root canvas, those of its nested layers that have no raycaster of their own.
class GraphicRaycaster : public Behaviour {
  public:
    // Appends the hits under the point, top-most first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

class EventSystem : public Behaviour {
  public:
    // The live event system enabled last; null when none.
    static EventSystem* current();

    // How far a pointer moves, in reference units, before a press becomes a drag.
    float dragThreshold() const noexcept { return dragThreshold_; }
    void setDragThreshold(float units) noexcept { dragThreshold_ = units > 0 ? units : 0; }

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(SceneObject* selected);

    // Every hit of every live raycaster, top-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The pointer's data while it is down or hovering; null otherwise.
    const PointerEventData* GetPointerData(int pointerId) const;

    // One round of input processing (the frame's Update does it).
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

  private:
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    float DragThresholdPixels(const PointerEventData& data) const;

    float dragThreshold_ = 10;
    Ref<SceneObject> selected_;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace Engine
