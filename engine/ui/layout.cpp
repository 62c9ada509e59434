#include "engine/ui/layout.h"

#include <limits>

#include "engine/ui/component_walk.h"

namespace Engine {

using UIDetail::ForEachLive;

namespace {

template <class Get>
float LayoutProperty(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return 0;
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    ForEachLive<ILayoutElement>(rect->sceneObject(), [&](ILayoutElement* e) {
        float v = get(*e);
        if (v < 0) return;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    });
    return best;
}

bool HasLive(const SceneObject* o, bool elements) {
    bool found = false;
    if (elements) ForEachLive<ILayoutElement>(o, [&](ILayoutElement*) { found = true; });
    if (!found) ForEachLive<ILayoutGroup>(o, [&](ILayoutGroup*) { found = true; });
    return found;
}

void Calculate(RectTransform* rect, int axis) {
    if (!rect || !rect->sceneObject()->activeInHierarchy()) return;
    if (!HasLive(rect->sceneObject(), true)) return;
    for (Transform* child : rect->children()) Calculate(ComponentCast<RectTransform>(child), axis);
    ForEachLive<ILayoutElement>(rect->sceneObject(), [&](ILayoutElement* e) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    });
}

void Control(RectTransform* rect, int axis) {
    if (!rect || !rect->sceneObject()->activeInHierarchy()) return;
    const SceneObject* o = rect->sceneObject();
    bool any = false;
    auto run = [axis](ILayoutController* c) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // Self controllers first: the object's own size is settled before its
    // groups place the children inside it.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        auto* controller = ComponentCast<ILayoutController>(c);
        if (!controller || !UIDetail::IsLive(c)) continue;
        any = true;
        if (ComponentCast<ILayoutSelfController>(c)) run(controller);
    }
    if (!any) return;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        auto* controller = ComponentCast<ILayoutController>(c);
        if (controller && UIDetail::IsLive(c) && !ComponentCast<ILayoutSelfController>(c)) run(controller);
    }
    for (Transform* child : rect->children()) Control(ComponentCast<RectTransform>(child), axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred = axis == 0
                          ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                          : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform* rect) {
    bool ignored = false;
    ForEachLive<ILayoutIgnorer>(rect->sceneObject(), [&](ILayoutIgnorer* i) { ignored = ignored || i->ignoreLayout(); });
    return ignored;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Calculate(root, 0);
    Control(root, 0);
    Calculate(root, 1);
    Control(root, 1);
}

void LayoutRebuilder::RebuildLayoutsUnder(Transform* top) {
    if (!top || !top->sceneObject()->activeInHierarchy()) return;
    auto* rect = ComponentCast<RectTransform>(top);
    const SceneObject* o = top->sceneObject();
    bool controlled = false;
    if (rect && UIDetail::FirstLive<ILayoutController>(o)) {
        const Transform* parent = top->parent();
        controlled = parent && UIDetail::FirstLive<ILayoutGroup>(parent->sceneObject());
        if (!controlled) ForceRebuildLayoutImmediate(rect);
    }
    for (Transform* child : top->children()) RebuildLayoutsUnder(child);
}

}  // namespace Engine
