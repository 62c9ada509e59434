#pragma once
// The free list of pooled objects: a first-in, first-out queue of idle
// instances, one list per queue type shared by every queue object of that
// type. The link nodes are recycled through one spare-node queue shared by
// all queue types, so once enough nodes exist, Enqueue and Dequeue allocate
// nothing (a node freed by one type serves the next Enqueue of any type).
//
// A queued object is held by a shared pointer: the list keeps it alive while
// it is queued and Dequeue hands that hold back to the caller. Main thread
// only; nothing is locked.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Tavrix {

class PooledQueueBase {
  public:
    // Releases the spare nodes.
    static void ClearUnusedElements();

    // Spare nodes held now, and nodes ever created (a warm queue no longer
    // adds to the latter).
    static std::int32_t UnusedElementCount();
    static std::int64_t CreatedElementCount();

  protected:
    struct QueueElement {
        std::shared_ptr<void> content;
        std::unique_ptr<QueueElement> next;
    };

    // A singly linked chain of nodes, oldest first. The chain owns its
    // nodes; freeing it walks the nodes one by one instead of recursing
    // through the links.
    struct NodeChain {
        std::unique_ptr<QueueElement> first;
        QueueElement* last = nullptr;
        std::int32_t count = 0;

        NodeChain() = default;
        NodeChain(const NodeChain&) = delete;
        NodeChain& operator=(const NodeChain&) = delete;
        ~NodeChain() { Release(); }

        void PushBack(std::unique_ptr<QueueElement> node);
        std::unique_ptr<QueueElement> PopFront();
        void Release();
    };

    // The entries of one queue type.
    struct QueueList : NodeChain {};

    // The list registered under a queue type, made on first request. It
    // stays for the life of the program.
    static QueueList& ListFor(std::type_index queueType);
    // The list under a queue type, or null when no queue of it was made.
    static QueueList* FindList(std::type_index queueType);

    static void EnqueueIn(QueueList& items, std::shared_ptr<void> obj);
    static std::shared_ptr<void> DequeueFrom(QueueList& items);
    // Moves every node of the list to the spare queue, oldest first.
    static void ClearList(QueueList& items);

  private:
    struct State;
    static State& Shared();
};

template <class T>
class PooledQueue : public PooledQueueBase {
  public:
    PooledQueue() : items_(&ListFor(typeid(PooledQueue<T>))) {}

    std::int32_t Count() const noexcept { return items_->count; }

    // No duplicate check: the same object may be queued twice.
    void Enqueue(std::shared_ptr<T> obj) { EnqueueIn(*items_, std::move(obj)); }

    // The oldest object, or null (changing nothing) when the queue is empty.
    std::shared_ptr<T> Dequeue() { return std::static_pointer_cast<T>(DequeueFrom(*items_)); }

    // Empties the shared list of this queue type; the objects it held are
    // let go and the nodes become spare. Nothing when no queue of the type
    // was ever made.
    static void Clear() {
        if (QueueList* list = FindList(typeid(PooledQueue<T>))) ClearList(*list);
    }

  private:
    QueueList* items_;
};

}  // namespace Tavrix
