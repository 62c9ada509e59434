/*
 * Runs routines from a table of reusable slots, resuming them in two frame phases. Start takes
 * over the coroutine, gives it a slot and runs its first step; a wait that suspends goes through
 * Park, which notes it in the promise and queues an entry for one of the phases. A phase swaps its
 * queue out and resumes what is due, and Finish frees the slot once the routine is done or was
 * told to stop. Freeing raises the slot's generation, which is how queue entries and Coroutine
 * values left over from an earlier routine are recognised. The state is shared by the whole
 * process without locks, so calls belong on one thread.
 */
#include "engine/scene/routine.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_runtime.h"
#include "engine/system/time.h"

namespace Engine {

namespace {

// The handle is empty while the slot is free. running is set only during a step, when the
// coroutine cannot be destroyed; a stop that arrives then is kept in stopRequested.
struct Slot {
    Routine::Handle handle;
    Behaviour* host = nullptr;
    std::uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
};

struct Entry {
    std::uint32_t slot, generation;
};

struct RunnerState {
    // Slot 0 is made up front and never handed out, because a Coroutine with slot 0 means no
    // routine. Loops over the slots start at 1 for the same reason.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeSlots;
    std::vector<Entry> poll, pollBatch, endOfFrame, endOfFrameBatch;
    std::size_t active = 0;
};

RunnerState& S() {
    static auto* state = new RunnerState();
    return *state;
}

// Runs from await_suspend, so still inside the step that Resume started. The entry carries the
// generation because the routine may be stopped and its slot reused before the phase reaches it.
void Park(Routine::Handle h, detail::WaitKind kind) {
    auto& s = S();
    auto& p = h.promise();
    p.wait.kind = kind;
    p.wait.sinceFrame = Time::frameCount();
    Entry e{p.slot, s.slots[p.slot].generation};
    if (kind == detail::WaitKind::EndOfFrame)
        s.endOfFrame.push_back(e);
    else
        s.poll.push_back(e);
}

}  // namespace

class RoutineRunnerAccess {
  public:
    static void Finish(std::uint32_t index) {
        auto& s = S();
        Slot& slot = s.slots[index];
        Routine::Handle h = slot.handle;
        Behaviour* host = slot.host;
        // Copied out first: destroying the coroutine below frees the promise that holds it.
        std::exception_ptr error = h.promise().error;
        slot.handle = {};
        slot.host = nullptr;
        slot.running = false;
        slot.stopRequested = false;
        ++slot.generation;
        s.freeSlots.push_back(index);
        --s.active;
        if (host) --host->routineCount_;
        // Runs the destructors of the routine's locals, which may call back into the runner. The
        // slot is already empty and counted out by then, so such a call finds consistent
        // bookkeeping.
        h.destroy();
        if (error) {
            const Object* context = IsAlive(host) ? host : nullptr;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Debug::LogException(e, context);
            } catch (...) {
                Debug::LogError("A routine ended with an unknown error.", context);
            }
        }
    }

    static void Resume(std::uint32_t index) {
        auto& s = S();
        s.slots[index].running = true;
        Routine::Handle h = s.slots[index].handle;
        h.resume();
        // The slot list may have grown meanwhile; look the slot up again.
        Slot& slot = s.slots[index];
        slot.running = false;
        // The final suspend keeps a finished coroutine's frame alive, so done() can still be asked
        // here. A routine that is neither done nor told to stop has already parked itself.
        if (h.done() || slot.stopRequested) Finish(index);
    }

    // The frame test makes even a wait of zero seconds last into a later frame. It also comes
    // before keepWaiting, so a custom wait is not polled in the frame where await_ready already
    // asked it.
    static bool Ready(const detail::RoutineWait& w, std::uint32_t index) {
        const int frame = Time::frameCount();
        switch (w.kind) {
            case detail::WaitKind::NextFrame:
                return frame > w.sinceFrame;
            case detail::WaitKind::ScaledSeconds:
                return frame > w.sinceFrame && Time::timeAsDouble() >= w.until;
            case detail::WaitKind::RealSeconds:
                return frame > w.sinceFrame && Time::realtimeSinceStartupAsDouble() >= w.until;
            case detail::WaitKind::Custom:
                return frame > w.sinceFrame && !w.custom->keepWaiting();
            case detail::WaitKind::Routine: {
                const auto& s = S();
                // Waiting on slot 3 at generation 5 is over once Finish makes it 6, even if
                // another routine has taken the slot since.
                return w.otherSlot >= s.slots.size() ||
                       s.slots[w.otherSlot].generation != w.otherGeneration;
            }
            default:
                (void)index;
                return true;
        }
    }
};

Coroutine RoutineRunner::Start(Behaviour* host, Routine routine) {
    // From here the handle is owned by this function, so each refusal below has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!IsAlive(host)) {
        h.destroy();
        Debug::LogError("A routine cannot start on a destroyed host.");
        return {};
    }
    SceneObject* owner = host->sceneObject();
    if (!owner || !owner->activeInHierarchy() || !host->enabled()) {
        h.destroy();
        Debug::LogError("Coroutine couldn't be started because the scene object '" + host->name() +
                            "' is inactive or its component is disabled!",
                        host);
        return {};
    }
    auto& s = S();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    slot.handle = h;
    slot.host = host;
    h.promise().slot = index;
    ++host->routineCount_;
    ++s.active;
    // Built before the first step, which may finish the routine and raise the generation, or grow
    // the table and leave the slot reference dangling. If the routine ends in that step, the
    // returned value simply reports not running.
    Coroutine c(index, slot.generation);
    RoutineRunnerAccess::Resume(index);
    return c;
}

void RoutineRunner::Stop(Behaviour* host, const Coroutine& routine) {
    auto& s = S();
    if (!routine.slot_ || routine.slot_ >= s.slots.size()) return;
    Slot& slot = s.slots[routine.slot_];
    if (slot.generation != routine.generation_ || slot.host != host || !slot.handle) return;
    // A routine that stops itself, directly or through a call it makes, goes on to its next
    // suspension; Resume finishes it there.
    if (slot.running)
        slot.stopRequested = true;
    else
        RoutineRunnerAccess::Finish(routine.slot_);
}

void RoutineRunner::StopAll(Behaviour* host) {
    // The count of hosted routines spares the scan for the common host with none, and ends the
    // loop early once the last one is finished.
    if (!host || host->routineCount_ == 0) return;
    auto& s = S();
    for (std::uint32_t i = 1; i < s.slots.size() && host->routineCount_ > 0; ++i) {
        Slot& slot = s.slots[i];
        if (slot.host != host || !slot.handle) continue;
        if (slot.running) {
            slot.stopRequested = true;
        } else {
            RoutineRunnerAccess::Finish(i);
        }
    }
}

void RoutineRunner::RunRoutinePhase() {
    auto& s = S();
    if (s.poll.empty()) return;
    // Routines that wait again, and those not yet due, go into the emptied poll list, so no entry
    // is looked at twice in one phase.
    s.pollBatch.swap(s.poll);
    for (std::size_t i = 0; i < s.pollBatch.size(); ++i) {
        Entry e = s.pollBatch[i];
        // A stale entry is dropped just by not being queued again.
        if (s.slots[e.slot].generation != e.generation || !s.slots[e.slot].handle) continue;
        bool ready;
        // keepWaiting runs caller code, such as the condition of a WaitUntil, and may throw. That
        // ends this routine only; the rest of the batch goes on.
        try {
            ready = RoutineRunnerAccess::Ready(s.slots[e.slot].handle.promise().wait, e.slot);
        } catch (...) {
            Behaviour* host = s.slots[e.slot].host;
            Debug::LogCurrentException(IsAlive(host) ? host : nullptr);
            RoutineRunnerAccess::Finish(e.slot);
            continue;
        }
        if (ready)
            RoutineRunnerAccess::Resume(e.slot);
        else
            s.poll.push_back(e);
    }
    s.pollBatch.clear();
}

void RoutineRunner::RunEndOfFramePhase() {
    auto& s = S();
    if (s.endOfFrame.empty()) return;
    // A routine that waits for the end of the frame again during this phase lands in the emptied
    // list and resumes in the next one. Nothing needs a readiness test here.
    s.endOfFrameBatch.swap(s.endOfFrame);
    for (std::size_t i = 0; i < s.endOfFrameBatch.size(); ++i) {
        Entry e = s.endOfFrameBatch[i];
        if (s.slots[e.slot].generation != e.generation || !s.slots[e.slot].handle) continue;
        RoutineRunnerAccess::Resume(e.slot);
    }
    s.endOfFrameBatch.clear();
}

std::size_t RoutineRunner::activeCount() {
    return S().active;
}

void RoutineRunner::ResetForTests() {
    auto& s = S();
    for (std::uint32_t i = 1; i < s.slots.size(); ++i) {
        Slot& slot = s.slots[i];
        if (!slot.handle) continue;
        if (slot.host && IsAlive(slot.host)) --slot.host->routineCount_;
        slot.handle.destroy();
        slot.handle = {};
        slot.host = nullptr;
        // Makes Coroutine values still held from before the reset report not running.
        ++slot.generation;
        s.freeSlots.push_back(i);
    }
    s.active = 0;
    s.poll.clear();
    s.endOfFrame.clear();
}

// Waits.

bool Coroutine::running() const noexcept {
    const auto& s = S();
    return slot_ != 0 && slot_ < s.slots.size() && s.slots[slot_].generation == generation_ &&
           s.slots[slot_].handle;
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.otherSlot = slot_;
    w.otherGeneration = generation_;
    Park(h, detail::WaitKind::Routine);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Park(h, detail::WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Park(h, detail::WaitKind::EndOfFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The deadline is fixed when the wait begins: 0.5 seconds from time 10 is due in the first
    // later frame whose time is at least 10.5.
    h.promise().wait.until = Time::timeAsDouble() + seconds;
    Park(h, detail::WaitKind::ScaledSeconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.until = Time::realtimeSinceStartupAsDouble() + seconds;
    Park(h, detail::WaitKind::RealSeconds);
}

void detail::CustomWaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.custom = wait;
    Park(h, detail::WaitKind::Custom);
}

}  // namespace Engine
