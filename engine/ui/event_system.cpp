#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/system/input.h"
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

std::vector<Ref<GraphicRaycaster>> LiveRaycasters() {
    std::vector<Ref<GraphicRaycaster>> out;
    for (Canvas* c : Canvas::RootCanvases())
        if (auto* r = UIDetail::FirstLive<GraphicRaycaster>(c->sceneObject())) out.emplace_back(r);
    return out;
}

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
    if (!canvas) return;
    std::vector<UIDetail::GraphicEntry> graphics;
    UIDetail::CollectGraphics(canvas, graphics);
    std::size_t first = results.size();
    for (const UIDetail::GraphicEntry& e : graphics) {
        Graphic* g = e.graphic;
        if (!g->raycastTarget() || !g->rectTransform()) continue;
        if (e.clipped && (screenPoint.x < e.clip.xMin() || screenPoint.x > e.clip.xMax() ||
                          screenPoint.y < e.clip.yMin() || screenPoint.y > e.clip.yMax()))
            continue;
        if (!RectContainsScreenPoint(g->rectTransform(), screenPoint) || !g->Raycast(screenPoint))
            continue;
        RaycastResult r;
        r.gameObject = g->sceneObject();
        r.graphic = g;
        r.depth = g->depth();
        r.sortingOrder = canvas->sortingOrder();
        r.screenPosition = screenPoint;
        results.push_back(r);
    }
    std::stable_sort(
        results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

EventSystem* EventSystem::current() {
    auto& list = systems();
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
    selected_ = selected;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    if (selected_.get() == selected && selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    for (const Ref<GraphicRaycaster>& r : LiveRaycasters()) r->Raycast(screenPoint, results);
    // Higher sorting orders are on top; within one canvas the draw order decides.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

float EventSystem::DragThresholdPixels(const PointerEventData& data) const {
    float scale = 1;
    if (SceneObject* o = data.pointerDrag.get())
        if (Canvas* c = Canvas::Find(o->transform())) scale = c->scaleFactor();
    return static_cast<float>(dragThreshold_) * scale;
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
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
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        HandlePointerExitAndEnter(data, over);
        SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, &IPointerDownHandler::OnPointerDown);
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        float now = Time::unscaledTime();
        if (press && press == data.lastPress.get() && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = press;
        data.rawPointerPress = over;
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
            if (!data.useDragThreshold ||
                (data.pressPosition - position).sqrMagnitude() >= threshold * threshold) {
                ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data,
                                                          &IBeginDragHandler::OnBeginDrag);
                data.dragging = true;
            }
        }
        if (data.dragging) {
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
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress && data.pointerPress.get() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data,
                                                         &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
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
        std::size_t count = Input::multiTouchEnabled() ? touches.size() : 1;
        for (std::size_t i = 0; i < count; ++i) {
            const Touch& t = touches[i];
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            auto [it, fresh] = pointers_.try_emplace(t.fingerId);
            PointerEventData& data = it->second;
            if (fresh || pressed) {
                data.pointerId = t.fingerId;
                data.position = t.position;
            }
            ProcessPointer(data, t.position, pressed, released);
            if (released) {
                // A lifted finger hovers nothing.
                HandlePointerExitAndEnter(data, nullptr);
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
}

}  // namespace Engine
