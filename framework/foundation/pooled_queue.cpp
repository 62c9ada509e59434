#include "framework/foundation/pooled_queue.h"

#include <unordered_map>
#include <utility>

namespace Tavrix {

// The spare nodes and the lists live in one function-local object so that
// they exist before the first queue object, whatever the order in which
// static objects elsewhere are made.
struct PooledQueueBase::State {
    std::int64_t created = 0;
    // Nodes of dequeued entries, waiting to be reused by any queue type.
    NodeChain unusedElements;
    std::unordered_map<std::type_index, std::unique_ptr<QueueList>> allLists;
};

PooledQueueBase::State& PooledQueueBase::Shared() {
    static State state;
    return state;
}

void PooledQueueBase::NodeChain::PushBack(std::unique_ptr<QueueElement> node) {
    QueueElement* raw = node.get();
    if (last)
        last->next = std::move(node);
    else
        first = std::move(node);
    last = raw;
    ++count;
}

std::unique_ptr<PooledQueueBase::QueueElement> PooledQueueBase::NodeChain::PopFront() {
    std::unique_ptr<QueueElement> node = std::move(first);
    first = std::move(node->next);
    if (!first) last = nullptr;
    --count;
    return node;
}

void PooledQueueBase::NodeChain::Release() {
    while (first) first = std::move(first->next);
    last = nullptr;
    count = 0;
}

void PooledQueueBase::ClearUnusedElements() {
    Shared().unusedElements.Release();
}

std::int32_t PooledQueueBase::UnusedElementCount() {
    return Shared().unusedElements.count;
}

std::int64_t PooledQueueBase::CreatedElementCount() {
    return Shared().created;
}

PooledQueueBase::QueueList& PooledQueueBase::ListFor(std::type_index queueType) {
    auto& lists = Shared().allLists;
    auto it = lists.find(queueType);
    if (it == lists.end()) it = lists.emplace(queueType, std::make_unique<QueueList>()).first;
    return *it->second;
}

PooledQueueBase::QueueList* PooledQueueBase::FindList(std::type_index queueType) {
    auto& lists = Shared().allLists;
    auto it = lists.find(queueType);
    return it == lists.end() ? nullptr : it->second.get();
}

void PooledQueueBase::EnqueueIn(QueueList& items, std::shared_ptr<void> obj) {
    State& state = Shared();
    std::unique_ptr<QueueElement> node;
    if (state.unusedElements.count > 0) {
        node = state.unusedElements.PopFront();
    } else {
        node = std::make_unique<QueueElement>();
        ++state.created;
    }
    node->content = std::move(obj);
    items.PushBack(std::move(node));
}

std::shared_ptr<void> PooledQueueBase::DequeueFrom(QueueList& items) {
    if (items.count <= 0) return nullptr;
    std::unique_ptr<QueueElement> node = items.PopFront();
    std::shared_ptr<void> content = std::move(node->content);
    Shared().unusedElements.PushBack(std::move(node));
    return content;
}

void PooledQueueBase::ClearList(QueueList& items) {
    // Detach the whole chain first: an object let go here may queue
    // something again from its destructor, into the now empty list.
    NodeChain detached;
    detached.first = std::move(items.first);
    detached.last = std::exchange(items.last, nullptr);
    detached.count = std::exchange(items.count, 0);
    NodeChain& spare = Shared().unusedElements;
    while (detached.count > 0) {
        std::unique_ptr<QueueElement> node = detached.PopFront();
        std::shared_ptr<void> content = std::move(node->content);
        spare.PushBack(std::move(node));
    }
}

}  // namespace Tavrix
