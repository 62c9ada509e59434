/*
 * Keeps the table of started actions and drives them once per frame. The static functions forward
 * to the scene's manager, whose methods change the table at once between passes and only queue the
 * change during one. Update hands old actions back to their pools, steps the table, then applies
 * the queued removals and additions. The arrTo flags on each action tell whether a queue entry
 * still counts and keep an action from being queued twice.
 */
#include "framework/presentation/actions/action_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/system/time.h"
#include "framework/presentation/actions/composite_actions.h"
#include "framework/services/io/log_to_file.h"

namespace Tavrix {

namespace {
// Within ActionManager the plain name Live finds the member that returns the manager, so this test
// is called there as Tavrix::Live.
bool Live(const Engine::SceneObject* o) {
    return o && o->alive();
}
}  // namespace

ActionManager::ActionManager() = default;

// --------------------------------------------------------------- front doors

void ActionManager::addAction(BaseAction& action) {
    if (ActionManager* m = Live()) m->AddAction(action);
}

bool ActionManager::removeAction(BaseAction& action) {
    ActionManager* m = Live();
    return m && m->RemoveAction(action);
}

void ActionManager::AbortTarget(Engine::SceneObject* target) {
    if (ActionManager* m = Live()) m->Abort(target);
}

void ActionManager::AbortTarget(Engine::SceneObject* target, const std::string& tag) {
    if (ActionManager* m = Live()) m->Abort(target, tag);
}

void ActionManager::LockTarget(Engine::SceneObject* target) {
    if (ActionManager* m = Live()) m->lockTarget(target);
}

void ActionManager::UnlockTarget(Engine::SceneObject* target) {
    if (ActionManager* m = Live()) m->unlockTarget(target);
}

void ActionManager::AbortAllActions() {
    ActionManager* m = Live();
    if (!m) return;
    // Outside a pass each Abort takes its action out of the table at once, so the loop walks a
    // copy. Token 0 matches whatever use is current.
    const ActionList all = m->CloneActionsCollection();
    for (const auto& a : all) a->Abort(0);
}

// ------------------------------------------------------------------ instance

void ActionManager::EnterInTable(const std::shared_ptr<BaseAction>& action) {
    // The place recorded is the table size before the push, which is the new element's index. A
    // key that is already present changes nothing.
    if (!index_.emplace(action->uniqueKey(), table_.size()).second) return;
    table_.push_back(action);
    // An action that finished and was started again before its return to
    // the pool runs again: the return is called off, or the running action
    // would be recycled under its new caller.
    action->arrToGiveBack_ = false;
}

bool ActionManager::EraseFromTable(std::uint64_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t place = it->second;
    index_.erase(it);
    // The last action fills the gap, so erasing costs no shifting but changes the order: removing
    // A from A, B, C leaves C, B with C now indexed at 0. When the erased action is itself the
    // last, this is skipped, as it would put the erased key back into the index.
    if (place + 1 != table_.size()) {
        table_[place] = std::move(table_.back());
        index_[table_[place]->uniqueKey()] = place;
    }
    table_.pop_back();
    return true;
}

void ActionManager::AddAction(BaseAction& action) {
    if (isUnderUpdate_) {
        if (action.arrToAdd_) return;
        action.arrToAdd_ = true;
        actionsToAdd_.push_back(action.shared_from_this());
        return;
    }
    // An action that aborted itself while entering (a fade with nothing to
    // fade) is on its way back to the pool and must not be stepped.
    if (!action.aborted_ && !InTable(action.uniqueKey())) EnterInTable(action.shared_from_this());
}

// The result tells whether the action was registered, and BaseAction::Abort relies on it to decide
// about its callbacks. During a pass the action stays in the table, so the answer is still true
// after the removal has been queued.
bool ActionManager::RemoveAction(BaseAction& action) {
    if (isUnderUpdate_) {
        if (!action.arrToRemove_) {
            action.arrToRemove_ = true;
            actionsToRemove_.push_back(action.shared_from_this());
        }
        return InTable(action.uniqueKey());
    }
    // Queued before the erase, so the give-back list shares ownership when the table lets go of
    // the action.
    if (!action.arrToGiveBack_) {
        action.arrToGiveBack_ = true;
        actionsToGiveBack_.push_back(action.shared_from_this());
    }
    return EraseFromTable(action.uniqueKey());
}

void ActionManager::Abort(Engine::SceneObject* target, const std::string& tag) {
    if (!Tavrix::Live(target)) throw Engine::ArgumentNullException("target can't be null");
    auto matches = [&](const BaseAction& a) {
        return a.target() == target && (tag.empty() || tag == a.tag);
    };
    if (isUnderUpdate_) {
        // Removals are deferred while stepping, so the table stays put.
        for (std::size_t i = 0; i < table_.size(); ++i)
            if (matches(*table_[i])) table_[i]->Abort(0);
        return;
    }
    // Collected first, because each Abort here erases from the table and moves its last element.
    ActionList found;
    for (const auto& a : table_)
        if (matches(*a)) found.push_back(a);
    for (const auto& a : found) a->Abort(0);
}

// Locks are counted, so two locks need two unlocks. A lock is looked at when an action starts;
// those already running on the target go on.
void ActionManager::lockTarget(Engine::SceneObject* target) {
    if (!Tavrix::Live(target)) return;
    ++lockedTargets_[target->GetInstanceID()];
}

void ActionManager::unlockTarget(Engine::SceneObject* target) {
    if (!Tavrix::Live(target)) return;
    auto it = lockedTargets_.find(target->GetInstanceID());
    if (it == lockedTargets_.end()) return;
    // The entry goes with the last lock, since TargetIsLocked tests for its presence and not for
    // its count.
    if (it->second > 1)
        --it->second;
    else
        lockedTargets_.erase(it);
}

bool ActionManager::TargetIsLocked(Engine::SceneObject* target) const {
    return target && lockedTargets_.count(target->GetInstanceID()) != 0;
}

ActionManager::ActionList ActionManager::CloneActionsCollection() const {
    return table_;
}

// ------------------------------------------------------------------ the pass

void ActionManager::EndFailedAction(BaseAction& action, const char* what) {
    Engine::Debug::LogError(DebugName::GetDebugName(action) + what);
    try {
        if (action.active()) action.OnExit();
    } catch (...) {
        // Already reported; the removal below is what matters.
    }
    RemoveAction(action);
}

void ActionManager::StepRegistered(float dt) {
    // Nothing enters or leaves the table while isUnderUpdate_ is set, so
    // the walk by index stays valid whatever the callbacks do.
    for (std::size_t i = 0; i < table_.size(); ++i) {
        BaseAction& a = *table_[i];
        try {
            if (a.active_ && !a.pause_) a.Step(dt);
            // The step may have ended the action through a callback, so active_ is read again. A
            // paused action is not stepped but still leaves once it is done.
            if (a.active_ && a.isDone()) {
                a.OnExit();
                RemoveAction(a);
            }
        } catch (const std::exception& e) {
            EndFailedAction(a, e.what());
        } catch (...) {
            EndFailedAction(a, "unknown exception");
        }
    }
}

void ActionManager::Update() {
    const float dt = Engine::Time::deltaTime();
    if (pause) return;

    // The swap makes the two-pass delay: an action queued at the end of pass 1 moves to the second
    // list in pass 2 and comes back to be recycled in pass 3.
    std::swap(actionsToGiveBack_, actionsToGiveBack2_);
    for (std::size_t i = 0; i < actionsToGiveBack_.size(); ++i) {
        BaseAction& a = *actionsToGiveBack_[i];
        // A cleared flag means the action was registered again in the meantime and keeps running.
        if (!a.arrToGiveBack_) continue;
        a.arrToGiveBack_ = false;
        a.GiveBack();
    }
    actionsToGiveBack_.clear();

    isUnderUpdate_ = true;
    StepRegistered(dt);
    isUnderUpdate_ = false;

    // Removals must come first. An action that finished and was started again in the same pass is
    // still in the table, so adding first would be ignored as a duplicate and the removal would
    // then lose the restart.
    for (const auto& a : actionsToRemove_) {
        if (!a->arrToRemove_) continue;
        a->arrToRemove_ = false;
        if (!a->arrToGiveBack_) {
            a->arrToGiveBack_ = true;
            actionsToGiveBack_.push_back(a);
        }
        EraseFromTable(a->uniqueKey());
    }
    actionsToRemove_.clear();

    for (const auto& a : actionsToAdd_) {
        if (!a->arrToAdd_) continue;
        a->arrToAdd_ = false;
        if (!a->aborted_ && !InTable(a->uniqueKey())) EnterInTable(a);
    }
    actionsToAdd_.clear();

    amountActions_ = static_cast<int>(table_.size());
}

// ------------------------------------------------------------------- Delayed

std::shared_ptr<Sequence> Delayed::Call(float duration, Tavrix::Call::Delegate callback,
                                        Engine::SceneObject* target) {
    std::shared_ptr<Tavrix::Call> callStep = Tavrix::Call::Get(std::move(callback));
    std::shared_ptr<Sequence> sequence = Sequence::Get({DelayTime::Get(duration), callStep});
    const std::uint64_t token = sequence->token();
    // The step's abort callback holds the sequence weakly, because the sequence keeps the step and
    // a strong pointer would close an ownership cycle. The captured token limits the abort to this
    // use of the sequence.
    std::weak_ptr<Sequence> weak = sequence;
    callStep->SetOnAbort([weak, token] {
        if (std::shared_ptr<Sequence> s = weak.lock()) s->Abort(token);
    });
    // Start only enters and registers the sequence; the stepping is left to Update, which is why
    // the callback cannot run in here.
    sequence->Start(target);
    return sequence;
}

}  // namespace Tavrix
