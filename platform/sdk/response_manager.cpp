/*
 * Holds one process-wide queue of responses behind a single mutex: threads append at the back, and
 * the drain takes from the front until nothing is left.
 */
#include "platform/sdk/response_manager.h"

namespace Vantor {

namespace {
std::mutex responseLock;
std::deque<std::shared_ptr<ResponseDispatcher>>& ResponseQueue() {
    static std::deque<std::shared_ptr<ResponseDispatcher>> queue;
    return queue;
}
}  // namespace

void ResponseManager::AddNewResponseFromAnyThread(std::shared_ptr<ResponseDispatcher> response) {
    if (!response) return;
    std::lock_guard lock(responseLock);
    ResponseQueue().push_back(std::move(response));
}

void ResponseManager::DispatchResponseOnUiThread() {
    for (;;) {
        std::shared_ptr<ResponseDispatcher> next;
        {
            std::lock_guard lock(responseLock);
            if (ResponseQueue().empty()) return;
            // Taken out before it runs unlocked: a response may add another without blocking on
            // this mutex, and one that throws is not run again.
            next = std::move(ResponseQueue().front());
            ResponseQueue().pop_front();
        }
        next->DispatchResponse();
    }
}

void ResponseManager::ResetForTests() {
    std::lock_guard lock(responseLock);
    ResponseQueue().clear();
}

}  // namespace Vantor
