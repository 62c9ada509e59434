#pragma once
// A remembered use of an action: the object plus the token it had when it
// was taken. Cancelling goes through that token, so an object that went
// back to its pool and now serves someone else is left alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/presentation/actions/base_action.h"

namespace Tavrix {

struct ActionHolder {
    std::shared_ptr<BaseAction> action;
    std::uint64_t actionToken = 0;

    const std::shared_ptr<BaseAction>& Action() const noexcept { return action; }
    std::uint64_t ActionToken() const noexcept { return actionToken; }
    bool IsSet() const noexcept { return action != nullptr; }
    // Held, still the same use, and running.
    bool IsActive() const noexcept {
        return action && action->token() == actionToken && action->active();
    }

    void SetAction(std::shared_ptr<BaseAction> newAction);
    void StartAction(std::shared_ptr<BaseAction> newAction, Engine::SceneObject* target);
    void CancelAction();
    // Forgets the action without aborting it.
    void Cleanup() noexcept { action.reset(); }
    // Refuses a missing action; nothing else.
    static void SetActionDebug(const std::shared_ptr<BaseAction>& newAction);

    friend bool operator==(const ActionHolder&, const ActionHolder&) = default;
};

class ActionHolderExtensions {
  public:
    ActionHolderExtensions() = delete;
    using Holders = std::vector<ActionHolder>;

    static std::shared_ptr<BaseAction> AddAction(Holders& list, std::shared_ptr<BaseAction> action);
    static std::shared_ptr<BaseAction> StartAction(Holders& list,
                                                   std::shared_ptr<BaseAction> action,
                                                   Engine::SceneObject* target);
    // Aborts the first holder of the action with its token and drops it.
    static void CancelAction(Holders& list, const BaseAction* action);
    static void CancelAllActions(Holders& list);
    static void CleanupAction(Holders& list, const BaseAction* action);
    static void CleanupAllActions(Holders& list) noexcept { list.clear(); }
};

}  // namespace Tavrix
