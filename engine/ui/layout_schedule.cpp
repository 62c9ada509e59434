#include "engine/ui/layout_schedule.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/change_log.h"
#include "engine/system/screen.h"
#include "engine/ui/component_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace Engine::UIDetail {

namespace {

struct RootState {
    Ref<Transform> ref;
    bool dirty = true;
    std::uint64_t epoch = 0;  // the epoch it was laid out in
    // A layout part of a class from elsewhere lies under it.
    bool foreignParts = false;
    std::uint64_t times = 0;
};

struct Schedule {
    std::unordered_map<const Transform*, RootState> roots;
    // Transforms whose whole subtree is to be laid out again when next visited.
    std::unordered_map<const Transform*, Ref<Transform>> subtrees;
    std::vector<SceneChanges::LoggedChange> scratch;
    // Moves on whenever every root must be laid out again.
    std::uint64_t epoch = 1;
    std::uint64_t screen = 0, metrics = 0, dropped = 0;
    std::uint64_t laidOut = 0;
    // What lets a run skip its walk: roots marked and not laid out yet, roots
    // with parts from elsewhere, and the epoch each top's last walk saw.
    std::size_t dirtyRoots = 0, foreignRoots = 0;
    std::unordered_map<const Transform*, std::uint64_t> walked;
};

Schedule& S() {
    static Schedule s;
    return s;
}

bool IsRoot(const Transform* t) {
    if (!ComponentCast<const RectTransform>(t)) return false;
    if (!FirstLive<ILayoutController>(t->sceneObject())) return false;
    const Transform* parent = t->parent();
    return !parent || !FirstLive<ILayoutGroup>(parent->sceneObject());
}

const Transform* NearestRoot(const Transform* t) {
    for (; t; t = t->parent())
        if (IsRoot(t)) return t;
    return nullptr;
}

void Forget(const RootState& state) {
    Schedule& s = S();
    if (state.dirty && s.dirtyRoots > 0) --s.dirtyRoots;
    if (state.foreignParts && s.foreignRoots > 0) --s.foreignRoots;
}

RootState& StateOf(const Transform* t) {
    auto [it, fresh] = S().roots.try_emplace(t);
    RootState& state = it->second;
    if (fresh || state.ref.get() != t) {
        // New, or another transform at the address of one that went away.
        if (!fresh) Forget(state);
        state = RootState{};
        state.ref = const_cast<Transform*>(t);
        ++S().dirtyRoots;
    }
    return state;
}

void SetDirty(RootState& state, bool dirty) {
    if (state.dirty == dirty) return;
    state.dirty = dirty;
    if (dirty)
        ++S().dirtyRoots;
    else
        --S().dirtyRoots;
}

void SetForeign(RootState& state, bool foreign) {
    if (state.foreignParts == foreign) return;
    state.foreignParts = foreign;
    if (foreign)
        ++S().foreignRoots;
    else
        --S().foreignRoots;
}

void Drain() {
    Schedule& s = S();
    bool overflowed = SceneChanges::TakeLog(s.scratch);
    std::uint64_t screen = Screen::generation(), metrics = TextMetrics::generation(),
                  dropped = SceneChanges::droppedCount();
    if (overflowed || screen != s.screen || metrics != s.metrics || dropped != s.dropped) {
        s.screen = screen, s.metrics = metrics, s.dropped = dropped;
        ++s.epoch;
    }
    for (const SceneChanges::LoggedChange& change : s.scratch) {
        const Transform* t = change.where.get();
        if (!t) continue;
        if (const Transform* root = NearestRoot(t)) SetDirty(StateOf(root), true);
        if (change.subtree) s.subtrees[t] = change.where;
    }
    // Entries of transforms that went away are dropped now and then.
    if (s.roots.size() > 64 && s.roots.size() % 64 == 0)
        std::erase_if(s.roots, [](const auto& kv) {
            if (kv.second.ref) return false;
            Forget(kv.second);
            return true;
        });
    if (s.subtrees.size() > 64)
        std::erase_if(s.subtrees, [](const auto& kv) { return !kv.second; });
}

// Whether every layout element, controller and ignorer under the root (down
// to the roots inside it) is of a class from this library whose layout
// inputs note their changes.
bool OnlyNotingLayoutParts(const Transform* t, bool isTop) {
    static const std::type_info* const noting[] = {
        &typeid(LayoutElement),         &typeid(Image),
        &typeid(Text),                  &typeid(VerticalLayoutGroup),
        &typeid(HorizontalLayoutGroup), &typeid(GridLayoutGroup),
        &typeid(ContentSizeFitter),     &typeid(AspectRatioFitter),
    };
    if (!isTop && IsRoot(t)) return true;
    const SceneObject* o = t->sceneObject();
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        const Component* c = o->GetComponentAt(i);
        if (!ComponentCast<ILayoutElement>(c) && !ComponentCast<ILayoutController>(c) &&
            !ComponentCast<ILayoutIgnorer>(c))
            continue;
        const std::type_info& type = *c->typeInfo().type;
        if (std::none_of(std::begin(noting), std::end(noting),
                         [&](const std::type_info* k) { return *k == type; }))
            return false;
    }
    for (const Transform* child : t->children())
        if (!OnlyNotingLayoutParts(child, false)) return false;
    return true;
}

void Visit(Transform* t, bool forced) {
    if (!t->sceneObject()->activeInHierarchy()) return;
    Schedule& s = S();
    if (!s.subtrees.empty()) {
        auto it = s.subtrees.find(t);
        if (it != s.subtrees.end()) {
            if (it->second.get() == t) forced = true;
            s.subtrees.erase(it);
        }
    }
    if (IsRoot(t)) {
        RootState& state = StateOf(t);
        if (forced || state.dirty || state.epoch != s.epoch || state.foreignParts) {
            SetDirty(state, false);
            state.epoch = s.epoch;
            SetForeign(state, !OnlyNotingLayoutParts(t, true));
            ++state.times;
            LayoutRebuilder::ForceRebuildLayoutImmediate(ComponentCast<RectTransform>(t));
            ++s.laidOut;
            // The pass's own changes reach the roots below before they are
            // visited; those that reach this root have it laid out again next
            // time, until a pass finds nothing to change.
            Drain();
        }
    }
    // By index: a layout pass does not add or remove children, but keep to what is there.
    const std::vector<Transform*>& children = t->children();
    for (std::size_t i = 0; i < children.size(); ++i) Visit(children[i], forced);
}

}  // namespace

void LayoutSchedule::Run(Transform* top) {
    if (!top) return;
    Drain();
    Schedule& s = S();
    // Nothing changed anywhere since this top's last walk, which left nothing to do: it is skipped.
    if (s.dirtyRoots == 0 && s.foreignRoots == 0 && s.subtrees.empty()) {
        auto it = s.walked.find(top);
        if (it != s.walked.end() && it->second == s.epoch) return;
    }
    Visit(top, false);
    if (s.walked.size() > 64) s.walked.clear();
    s.walked[top] = s.epoch;
}

std::uint64_t LayoutSchedule::rootsLaidOut() {
    return S().laidOut;
}

std::uint64_t LayoutSchedule::timesLaidOut(const Transform* root) {
    auto it = S().roots.find(root);
    return it != S().roots.end() && it->second.ref.get() == root ? it->second.times : 0;
}

void LayoutSchedule::ResetForTests() {
    Schedule& s = S();
    s.roots.clear();
    s.subtrees.clear();
    s.dirtyRoots = s.foreignRoots = 0;
    s.walked.clear();
    ++s.epoch;
}

}  // namespace Engine::UIDetail
