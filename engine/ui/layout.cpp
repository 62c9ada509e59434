/*
 * Measures and applies layout over a tree of rects, one axis at a time. Calculate lets elements
 * work out their sizes from the leaves up, then Control lets controllers set rects from the root
 * down; the horizontal axis is finished before the vertical one starts, so a height can depend on
 * a settled width. The size queries reduce the live elements of one object to one number per size.
 * RebuildLayoutsUnder searches a tree for layout roots and runs these passes on each.
 */
#include "engine/ui/layout.h"

#include <limits>

#include "engine/ui/component_walk.h"
#include "engine/ui/layout_sizes.h"

namespace Engine {

using UIDetail::ForEachLive;

namespace {

// The best opinion on one size among an object's elements: the highest
// priority with an opinion, and within it the largest value.
struct Best {
    // Holds the caller's fallback until an offer with an opinion is taken.
    float value;
    int priority = std::numeric_limits<int>::min();
    void Offer(float v, int p) {
        // Dropped before its priority counts, so an element without an opinion can't block a lower
        // one. Offers of 50 at priority 0, 30 at 1, -1 at 2 and 40 at 1 end at 40.
        if (v < 0) return;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
};

template <class Get>
float LayoutProperty(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return 0;
    Best best{fallback};
    ForEachLive<ILayoutElement>(
        rect->sceneObject(), [&](ILayoutElement* e) { best.Offer(get(*e), e->layoutPriority()); });
    return best.value;
}

void Calculate(RectTransform* rect, int axis) {
    if (!rect || !rect->sceneObject()->activeInHierarchy()) return;
    const SceneObject* o = rect->sceneObject();
    // An object with no live element or group ends the descent: nothing below it is measured by
    // this call.
    bool found = false;
    for (std::size_t i = 0; i < o->componentCount() && !found; ++i) {
        Component* c = o->GetComponentAt(i);
        found = (ComponentCast<ILayoutElement>(c) || ComponentCast<ILayoutGroup>(c)) &&
                UIDetail::IsLive(c);
    }
    if (!found) return;
    // Children go first because a group adds up its children's sizes when its own turn comes.
    for (Transform* child : rect->children()) Calculate(ComponentCast<RectTransform>(child), axis);
    ForEachLive<ILayoutElement>(o, [&](ILayoutElement* e) {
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
    // As in Calculate, the descent ends at an object that takes no part; layouts further down are
    // roots of their own for RebuildLayoutsUnder.
    if (!any) return;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        auto* controller = ComponentCast<ILayoutController>(c);
        if (controller && UIDetail::IsLive(c) && !ComponentCast<ILayoutSelfController>(c))
            run(controller);
    }
    // Children come last, since their controllers work from the rect sizes that were just set
    // here.
    for (Transform* child : rect->children()) Control(ComponentCast<RectTransform>(child), axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred =
        axis == 0 ? LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    float min = GetMinSize(rect, axis);
    // A preferred size of 20 with a minimum of 35 gives 35.
    return preferred > min ? preferred : min;
}

// Collects all three sizes in one walk over the components. Each size has its own Best, so the
// minimum may come from one element and the flexible size from another, just as with three
// separate queries.
UIDetail::LayoutSizes UIDetail::GetLayoutSizes(const RectTransform* rect, int axis) {
    if (!rect) return {};
    Best min{0}, preferred{0}, flexible{0};
    ForEachLive<ILayoutElement>(rect->sceneObject(), [&](ILayoutElement* e) {
        int p = e->layoutPriority();
        if (axis == 0) {
            min.Offer(e->minWidth(), p);
            preferred.Offer(e->preferredWidth(), p);
            flexible.Offer(e->flexibleWidth(), p);
        } else {
            min.Offer(e->minHeight(), p);
            preferred.Offer(e->preferredHeight(), p);
            flexible.Offer(e->flexibleHeight(), p);
        }
    });
    return {min.value, preferred.value > min.value ? preferred.value : min.value, flexible.value};
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// One live ignorer that says yes is enough. The rect must not be null here, unlike in the size
// queries.
bool LayoutUtility::IsIgnored(const RectTransform* rect) {
    bool ignored = false;
    ForEachLive<ILayoutIgnorer>(rect->sceneObject(),
                                [&](ILayoutIgnorer* i) { ignored = ignored || i->ignoreLayout(); });
    return ignored;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Calculate(root, 0);
    Control(root, 0);
    // Must follow the horizontal Control: a grid without a fixed count, for one, derives its rows
    // from the width its rect has by now.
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
        // A rect inside a live group is left to the passes of the root above it; running it alone
        // would size it before its parent has.
        controlled = parent && UIDetail::FirstLive<ILayoutGroup>(parent->sceneObject());
        if (!controlled) ForceRebuildLayoutImmediate(rect);
    }
    // Goes on below a root too, because a layout can start again under an object where Control
    // stopped.
    for (Transform* child : top->children()) RebuildLayoutsUnder(child);
}

}  // namespace Engine
