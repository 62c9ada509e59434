/*
 * Turns touches, mouse and wheel input into events sent to scene objects. Process runs one update:
 * the selected object first, then the touches, or the mouse when there are none. Each pointer
 * keeps its PointerEventData in pointers_ between updates, so a press, a drag and a release can be
 * matched. ProcessPointer hits the canvas layers, takes the graphic with the greatest depth and
 * sends hover, press, drag and release events in that order. Enabled systems stand in a shared
 * list whose last entry is the current one.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"

namespace Engine {

namespace {

std::vector<Ref<EventSystem>>& systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// The raycaster that hits a layer's graphics: its own canvas's, else its root's.
const GraphicRaycaster* RaycasterOf(const UIDetail::CanvasLayer& layer) {
    // Without a raycaster of its own a nested canvas uses its root's; a root without one takes no
    // hits at all.
    if (auto* own = UIDetail::FirstLive<GraphicRaycaster>(layer.canvas->sceneObject())) return own;
    if (layer.canvas == layer.root) return nullptr;
    return UIDetail::FirstLive<GraphicRaycaster>(layer.root->sceneObject());
}

void HitLayer(const UIDetail::CanvasLayer& layer, Vector2 screenPoint,
              std::vector<RaycastResult>& results) {
    for (const UIDetail::GraphicEntry& e : layer.graphics) {
        Graphic* g = e.graphic;
        if (!g->raycastTarget() || !g->rectTransform()) continue;
        // What a mask cuts off is not there to be hit: the point reaches what is drawn there.
        if (e.clipped && (screenPoint.x < e.clip.xMin() || screenPoint.x > e.clip.xMax() ||
                          screenPoint.y < e.clip.yMin() || screenPoint.y > e.clip.yMax()))
            continue;
        if (!RectContainsScreenPoint(g->rectTransform(), screenPoint, layer.projection) ||
            !g->Raycast(screenPoint))
            continue;
        RaycastResult r;
        r.gameObject = g->sceneObject();
        r.graphic = g;
        r.depth = g->depth();
        r.sortingOrder = layer.sortingOrder;
        r.screenPosition = screenPoint;
        results.push_back(r);
    }
}

// Only the part from `from` on is sorted, so hits already in the caller's vector keep their place.
// Equal depths keep the order they were collected in.
void SortTopMostFirst(std::vector<RaycastResult>& results, std::size_t from) {
    std::stable_sort(
        results.begin() + static_cast<std::ptrdiff_t>(from), results.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

// Finds the nearest shared ancestor, counting the objects themselves: two buttons in one panel
// give the panel, and so does the panel paired with its own child. Objects in separate trees give
// null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->sceneObject();
    return nullptr;
}

}  // namespace

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    // Depths count across every layer, so the whole order is collected.
    thread_local std::vector<UIDetail::CanvasLayer> layers;
    UIDetail::CollectLayers(layers);
    std::size_t first = results.size();
    for (const UIDetail::CanvasLayer& layer : layers)
        if (RaycasterOf(layer) == this) HitLayer(layer, screenPoint, results);
    SortTopMostFirst(results, first);
}

EventSystem* EventSystem::current() {
    auto& list = systems();
    // Refs to destroyed systems are dropped first, so the last entry left is the latest enabled
    // one still there.
    std::erase_if(list, [](const Ref<EventSystem>& s) { return !s; });
    return list.empty() ? nullptr : list.back().get();
}

void EventSystem::OnEnable() {
    systems().push_back(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
    std::erase_if(systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    if (selected_.get() == selected) return;
    BaseEventData data;
    SceneObject* old = selected_.get();
    // Stored before OnDeselect runs, since that handler can select something else. The check
    // afterwards then fails, and OnSelect is not sent to an object that has already lost the
    // selection.
    selected_ = selected;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    if (selected_.get() == selected && selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    thread_local std::vector<UIDetail::CanvasLayer> layers;
    UIDetail::CollectLayers(layers);
    for (const UIDetail::CanvasLayer& layer : layers)
        if (RaycasterOf(layer)) HitLayer(layer, screenPoint, results);
    // What is drawn last is on top.
    SortTopMostFirst(results, 0);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

float PixelsToReferenceUnits(float pixels) {
    // Ties a length to screen height: on a screen twice the reference height, 20 pixels are 10
    // units.
    return pixels * kReferenceHeight / static_cast<float>(Screen::height());
}
Vector2 PixelsToReferenceUnits(Vector2 pixels) {
    return pixels * (kReferenceHeight / static_cast<float>(Screen::height()));
}
float ReferenceUnitsToPixels(float units) {
    return units * static_cast<float>(Screen::height()) / kReferenceHeight;
}

float EventSystem::DragThresholdPixels(const PointerEventData&) const {
    return ReferenceUnitsToPixels(dragThreshold_);
}

// Exits run from the old object up to the shared ancestor and enters from the new one up to it, so
// the ancestor hears neither: moving between two buttons of one panel leaves the panel hovered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // A copy is walked because handlers may change the hovered list. This also clears
        // leftovers when the object last entered has been destroyed.
        for (const Ref<SceneObject>& h : std::vector<Ref<SceneObject>>(data.hovered))
            if (h)
                ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data,
                                                            &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    SceneObject* common = CommonRoot(data.pointerEnter.get(), newEnter);
    if (SceneObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            ExecuteEvents::Execute<IPointerExitHandler>(t->sceneObject(), data,
                                                        &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [t](const Ref<SceneObject>& h) {
                return !h || h.get() == t->sceneObject();
            });
        }
    }
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        if (common && common->transform() == t) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(t->sceneObject(), data,
                                                     &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t->sceneObject());
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed,
                                 bool released) {
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* over = data.pointerCurrentRaycast.gameObject;

    if (pressed) {
        data.eligibleForClick = true;
        // A press starts from rest, so the jump to where it lands is not counted as movement.
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        HandlePointerExitAndEnter(data, over);
        // A press on something that cannot be selected takes the selection away
        // (a text field being edited ends its edit).
        if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get())
            SetSelectedGameObject(nullptr);
        // The press belongs to the nearest object up the tree that takes pointer-down, else to the
        // one that takes clicks, so an object with only a click handler can still be clicked.
        SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, &IPointerDownHandler::OnPointerDown);
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Unscaled time keeps slowed or paused game time out of click counting. Each gap is
        // measured from the press before: presses of one object at 1.00, 1.20 and 1.60 count 1, 2
        // and 1.
        float now = Time::unscaledTime();
        if (press && press == data.lastPress.get() && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = press;
        data.rawPointerPress = over;
        // Chosen once at the press; the drag stays with this object wherever the pointer goes.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (data.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.get(), data,
                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }

    if (!pressed) HandlePointerExitAndEnter(data, over);

    // Movement: a press turns into a drag once it has moved far enough.
    if (data.pointerDrag && data.IsPointerMoving()) {
        if (!data.dragging) {
            float threshold = DragThresholdPixels(data);
            // Squared lengths avoid a root: with a threshold of 10 pixels, a move of (6, 8) gives
            // 100 and starts the drag. A handler of the potential-drag event can clear
            // useDragThreshold to start at the first movement.
            if (!data.useDragThreshold ||
                (data.pressPosition - position).sqrMagnitude() >= threshold * threshold) {
                ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data,
                                                          &IBeginDragHandler::OnBeginDrag);
                data.dragging = true;
            }
        }
        if (data.dragging) {
            // A pressed object other than the one dragged, such as a button inside a scroll view,
            // gets its pointer-up now and loses the click. When they are the same, the press lives
            // on and can still end in a click.
            if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
                ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data,
                                                          &IPointerUpHandler::OnPointerUp);
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
            ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data,
                                                 &IDragHandler::OnDrag);
        }
    }

    if (released) {
        if (data.pointerPress)
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data,
                                                      &IPointerUpHandler::OnPointerUp);
        // A click needs the release to be over the same handler as the press. A drop is sent only
        // when there was no click, and before OnEndDrag, while the drag is still set.
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress && data.pointerPress.get() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data,
                                                         &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
        // Kept for the next press to compare with; a press cut off by a drag leaves null here, so
        // the click count starts again.
        data.lastPress = data.pointerPress;
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data,
                                                    &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::Process() {
    if (selected_) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected_.get(), data,
                                                       &IUpdateSelectedHandler::OnUpdateSelected);
    }
    const std::vector<Touch>& touches = Input::touches();
    if (!touches.empty()) {
        // With multi-touch off only the first touch in the list is followed.
        std::size_t count = Input::multiTouchEnabled() ? touches.size() : 1;
        for (std::size_t i = 0; i < count; ++i) {
            const Touch& t = touches[i];
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            auto [it, fresh] = pointers_.try_emplace(t.fingerId);
            PointerEventData& data = it->second;
            // The entry outlives the finger, so a new touch starts from its own position and no
            // delta is measured from an old or default one.
            if (fresh || pressed) {
                data.pointerId = t.fingerId;
                data.position = t.position;
            }
            ProcessPointer(data, t.position, pressed, released);
            if (released) {
                // A lifted finger hovers nothing.
                HandlePointerExitAndEnter(data, nullptr);
                // Everything but the id and the click history is wiped, so a second tap with the
                // same finger id can still count as a double.
                PointerEventData keep;
                keep.pointerId = t.fingerId;
                keep.lastPress = data.lastPress;
                keep.clickTime = data.clickTime;
                keep.clickCount = data.clickCount;
                data = std::move(keep);
            }
        }
        return;
    }
    Vector3 m = Input::mousePosition();
    auto [it, fresh] = pointers_.try_emplace(-1);
    PointerEventData& data = it->second;
    if (fresh) data.position = Vector2(m.x, m.y);
    ProcessPointer(data, Vector2(m.x, m.y), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0));
    Vector2 wheel = Input::mouseScrollDelta();
    // The wheel goes to the nearest scroll handler at or above what the pointer hits, and the
    // delta is cleared afterwards so that later events do not carry it.
    if (wheel.sqrMagnitude() > 0) {
        data.scrollDelta = wheel;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject,
                                                        data, &IScrollHandler::OnScroll);
        data.scrollDelta = Vector2::zero();
    }
}

}  // namespace Engine
