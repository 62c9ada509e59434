/*
 * Stores actions together with the token each had when it was taken, and cancels them through that
 * token, either in one holder or in a vector of holders. Cancelling a single action detaches it
 * from its holder or list before Abort is called, because abort callbacks may come back to the
 * same storage. Cleaning up an entry drops it and lets the action run on.
 */
#include "framework/presentation/actions/action_holder.h"

#include <algorithm>

namespace Tavrix {

void ActionHolder::SetAction(std::shared_ptr<BaseAction> newAction) {
    CancelAction();
    // Read before the move below, which leaves newAction empty.
    actionToken = newAction ? newAction->token() : 0;
    action = std::move(newAction);
}

void ActionHolder::StartAction(std::shared_ptr<BaseAction> newAction, Engine::SceneObject* target) {
    SetAction(newAction);
    if (newAction) newAction->Start(target);
}

void ActionHolder::CancelAction() {
    if (!action) return;
    std::shared_ptr<BaseAction> held = std::move(action);
    action.reset();
    held->Abort(actionToken);
}

void ActionHolder::SetActionDebug(const std::shared_ptr<BaseAction>& newAction) {
    if (!newAction) throw Engine::ArgumentNullException("action");
}

namespace {
// Matches by pointer and not by token, so the earliest entry wins when an action was added twice;
// a null action finds the first empty holder.
auto FirstHolderOf(ActionHolderExtensions::Holders& list, const BaseAction* action) {
    return std::find_if(list.begin(), list.end(),
                        [action](const ActionHolder& h) { return h.action.get() == action; });
}
}  // namespace

std::shared_ptr<BaseAction> ActionHolderExtensions::AddAction(Holders& list,
                                                              std::shared_ptr<BaseAction> action) {
    const std::uint64_t token = action ? action->token() : 0;
    list.push_back(ActionHolder{action, token});
    return action;
}

std::shared_ptr<BaseAction> ActionHolderExtensions::StartAction(Holders& list,
                                                                std::shared_ptr<BaseAction> action,
                                                                Engine::SceneObject* target) {
    // Listed before starting, so the entry stays even when a locked target keeps the action from
    // starting.
    AddAction(list, action);
    return action->Start(target);
}

void ActionHolderExtensions::CancelAction(Holders& list, const BaseAction* action) {
    auto it = FirstHolderOf(list, action);
    if (it == list.end()) return;
    // Copied first, since the erase invalidates the iterator.
    ActionHolder holder = *it;
    list.erase(it);
    if (holder.action) holder.action->Abort(holder.actionToken);
}

void ActionHolderExtensions::CancelAllActions(Holders& list) {
    // Aborts may run callbacks that touch the list: work on a copy.
    const Holders held = list;
    for (const auto& h : held)
        if (h.action) h.action->Abort(h.actionToken);
    list.clear();
}

void ActionHolderExtensions::CleanupAction(Holders& list, const BaseAction* action) {
    auto it = FirstHolderOf(list, action);
    if (it != list.end()) list.erase(it);
}

}  // namespace Tavrix
