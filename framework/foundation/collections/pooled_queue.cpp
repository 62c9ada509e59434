#include "framework/foundation/collections/pooled_queue.h"

#include <unordered_map>
#include <utility>

namespace Tavrix {

// Made on first use, so it exists before the first queue object whatever
// the order in which static objects elsewhere are made.
struct PooledQueueBase::Lists {
    std::unordered_map<std::type_index, std::unique_ptr<QueueList>> byQueueType;
};

PooledQueueBase::Lists& PooledQueueBase::AllLists() {
    static Lists lists;
    return lists;
}

PooledQueueBase::QueueElement* PooledQueueBase::NewElement() {
    auto node = std::make_unique<QueueElement>();
    node->storageIndex = nodeStorage.size();
    nodeStorage.push_back(std::move(node));
    ++createdElements;
    return nodeStorage.back().get();
}

void PooledQueueBase::ClearUnusedElements() {
    while (unusedElements.count > 0) {
        QueueElement* node = unusedElements.PopFront();
        // Swap-remove from the storage, keeping the moved node's index right.
        const std::size_t at = node->storageIndex;
        if (at + 1 != nodeStorage.size()) {
            nodeStorage[at] = std::move(nodeStorage.back());
            nodeStorage[at]->storageIndex = at;
        }
        nodeStorage.pop_back();
    }
}

std::int32_t PooledQueueBase::UnusedElementCount() {
    return unusedElements.count;
}

std::int64_t PooledQueueBase::CreatedElementCount() {
    return createdElements;
}

PooledQueueBase::QueueList& PooledQueueBase::ListFor(std::type_index queueType) {
    auto& lists = AllLists().byQueueType;
    auto it = lists.find(queueType);
    if (it == lists.end()) it = lists.emplace(queueType, std::make_unique<QueueList>()).first;
    return *it->second;
}

PooledQueueBase::QueueList* PooledQueueBase::FindList(std::type_index queueType) {
    auto& lists = AllLists().byQueueType;
    auto it = lists.find(queueType);
    return it == lists.end() ? nullptr : it->second.get();
}

void PooledQueueBase::ClearList(QueueList& items) {
    // Detach the whole chain first: an object let go here may queue
    // something again from its destructor, into the now empty list.
    NodeChain detached = std::exchange(items, QueueList{});
    while (detached.count > 0) {
        QueueElement* node = detached.PopFront();
        std::shared_ptr<void> content = std::move(node->content);
        unusedElements.PushBack(node);
    }
}

}  // namespace Tavrix
