// The frame driver: one frame's phases in their fixed order, and the
// application messages relayed to every awoken behaviour.

#include <exception>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_runtime.h"
#include "engine/scene/scene_state.h"
#include "engine/system/input.h"
#include "engine/system/time.h"

namespace Engine {

using SceneDetail::Guarded;
using SceneDetail::R;

// Frame driver.

namespace {

struct PhaseScope {
    explicit PhaseScope(FramePhase p) { R().phase = p; }
};

// Runs one per-frame hook over a list as it stood when the phase began:
// one indirect call per entry and nothing else. A class that does not
// override the hook takes itself off the list from the base's empty body.
template <class Call>
void RunList(std::vector<Behaviour*>& list, Call call, int Behaviour::*indexOf) {
    auto& r = R();
    // The loop below walks a cached pointer and count, so the list must keep its storage until
    // `running` is null again; newcomers wait in `joining`. Nothing in the loop tests for `hole`,
    // so that entry has to be a Behaviour whose hooks can be called.
    r.running = &list;
    Behaviour* const* const data = list.data();
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = data[i];
        try {
            call(b);
        } catch (...) {
            Debug::LogCurrentException(b);
        }
    }
    r.running = nullptr;
    if (r.joining.empty()) return;
    for (Behaviour* b : r.joining) {
        if (b == r.hole) continue;
        // The index is the size before the push: in a list of 5 the newcomer gets 5. It first runs
        // the next time this list does, which for FixedUpdate can be a later step of the same
        // frame.
        b->*indexOf = static_cast<int>(list.size());
        list.push_back(b);
    }
    r.joining.clear();
}

// Closes the gaps in place and keeps the order: [A, hole, B] becomes [A, B], and B's stored index
// goes from 2 to 1.
void Compact(std::vector<Behaviour*>& list, int Behaviour::*indexOf) {
    Behaviour* hole = R().hole;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b == hole) continue;
        b->*indexOf = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
}

}  // namespace

FramePhase FrameDriver::phase() {
    return R().phase;
}

void FrameDriver::AddFramePoll(const Delegate<void()>& poll) {
    R().polls.Add(poll);
}
void FrameDriver::RemoveFramePoll(const Delegate<void()>& poll) {
    R().polls.Remove(poll);
}

void FrameDriver::Step() {
    Run(nullptr);
}
void FrameDriver::Step(float unscaledDeltaSeconds) {
    Run(&unscaledDeltaSeconds);
}
void FrameDriver::Steps(int frames, float unscaledDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Run(&unscaledDeltaSeconds);
}

namespace {
void (*physicsStep)() = nullptr;
}  // namespace

void FrameDriver::SetPhysicsStep(void (*step)()) {
    physicsStep = step;
}

void FrameDriver::Run(const float* forcedDelta) {
    auto& r = R();
    // Tested before the guard below exists, so a nested call that throws here leaves the outer
    // frame's phase alone.
    if (r.phase != FramePhase::Idle)
        throw InvalidOperationException("A frame cannot begin inside another frame.");
    // Hooks cannot throw out of their guards; should anything else escape,
    // the frame still ends, so the next one can begin.
    struct IdleOnThrow {
        // Kept as a count because a frame may begin while another exception is unwinding: with 1
        // before, a normal end still sees 1 and changes nothing, while a new throw sees 2 and
        // resets the phase.
        int before = std::uncaught_exceptions();
        ~IdleOnThrow() {
            if (std::uncaught_exceptions() > before) {
                R().phase = FramePhase::Idle;
                R().running = nullptr;
            }
        }
    } idleOnThrow;
    Time::BeginFrame(forcedDelta);

    r.phase = FramePhase::Start;
    while (!r.pendingStart.empty()) {
        // The swap lets a Start queue further behaviours without touching the batch being walked;
        // the outer loop then starts those in this frame too, before any update hook.
        r.startBatch.swap(r.pendingStart);
        for (const auto& ref : r.startBatch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            SceneRuntime::RunStart(*b);
        }
        r.startBatch.clear();
    }

    r.phase = FramePhase::FixedUpdate;
    // A frame may hold no fixed step or several; physics follows the hooks of each one.
    while (Time::NextFixedStep()) {
        RunList(
            r.fixed, [](Behaviour* b) { SceneRuntime::CallFixedUpdate(*b); },
            SceneRuntime::FixedIndex());
        if (physicsStep) physicsStep();
    }
    Time::EndFixedSteps();

    r.phase = FramePhase::Update;
    RunList(
        r.update, [](Behaviour* b) { SceneRuntime::CallUpdate(*b); }, SceneRuntime::UpdateIndex());

    r.phase = FramePhase::Routines;
    Guarded(nullptr, [&] { r.polls.Raise(); });
    RoutineRunner::RunRoutinePhase();

    r.phase = FramePhase::LateUpdate;
    RunList(
        r.late, [](Behaviour* b) { SceneRuntime::CallLateUpdate(*b); }, SceneRuntime::LateIndex());

    r.phase = FramePhase::EndOfFrame;
    RoutineRunner::RunEndOfFramePhase();

    r.phase = FramePhase::Destroy;
    // Hooks run here may queue more objects, and the loop takes those in the same frame. An object
    // destroyed since it was queued has a null ref and is passed over.
    while (!r.pendingDestroy.empty()) {
        r.destroyBatch.swap(r.pendingDestroy);
        for (const auto& ref : r.destroyBatch)
            if (Object* o = ref.get()) Object::DestroyImmediate(o);
        r.destroyBatch.clear();
    }

    // No list is running at this point, so entries can move and their indices change without
    // upsetting RunList.
    if (r.listsDirty) {
        Compact(r.update, SceneRuntime::UpdateIndex());
        Compact(r.late, SceneRuntime::LateIndex());
        Compact(r.fixed, SceneRuntime::FixedIndex());
        r.listsDirty = false;
    }
    SceneRuntime::FlushGraveyard();
    Input::EndFrame();
    r.phase = FramePhase::Idle;
}

namespace {
template <class F>
void Relay(F&& f) {
    // Targets are gathered before the first call, so handlers can change the hierarchy without
    // upsetting the walk, and the refs drop a behaviour that an earlier handler destroyed.
    std::vector<Ref<Behaviour>> targets;
    // Pushed in reverse so that the first root is popped first: roots A and B, with C under A, are
    // visited as A, C, B.
    std::vector<Transform*> stack(Scene::roots().rbegin(), Scene::roots().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject* o = t->sceneObject();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->GetComponentAt(i));
                b && SceneRuntime::Awoken(*b))
                targets.emplace_back(b);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    for (const auto& ref : targets)
        if (Behaviour* b = ref.get()) Guarded(b, [&] { f(*b); });
}
}  // namespace

CallbackList<bool>& FrameDriver::ApplicationFocusChanged() {
    static CallbackList<bool> list;
    return list;
}
void FrameDriver::SendApplicationFocus(bool hasFocus) {
    // Subscribers of the list hear of the change before the behaviours do.
    ApplicationFocusChanged().Raise(hasFocus);
    Relay([&](Behaviour& b) { SceneRuntime::CallFocus(b, hasFocus); });
}
void FrameDriver::SendApplicationPause(bool isPaused) {
    Relay([&](Behaviour& b) { SceneRuntime::CallPause(b, isPaused); });
}
void FrameDriver::SendApplicationQuit() {
    Relay([&](Behaviour& b) { SceneRuntime::CallQuit(b); });
}

}  // namespace Engine
