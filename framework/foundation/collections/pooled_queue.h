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
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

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
        QueueElement* next = nullptr;
        std::size_t storageIndex = 0;  // its place in nodeStorage
    };

    // A singly linked chain of nodes, oldest first. Chains only link nodes;
    // every node is owned by nodeStorage, so moving a node between chains
    // is a few pointer stores.
    struct NodeChain {
        QueueElement* first = nullptr;
        QueueElement* last = nullptr;
        std::int32_t count = 0;

        void PushBack(QueueElement* node) noexcept {
            if (last)
                last->next = node;
            else
                first = node;
            last = node;
            ++count;
        }
        // The chain must not be empty.
        QueueElement* PopFront() noexcept {
            QueueElement* node = first;
            first = node->next;
            node->next = nullptr;
            if (!first) last = nullptr;
            --count;
            return node;
        }
    };

    // The entries of one queue type.
    struct QueueList : NodeChain {};

    // The list registered under a queue type, made on first request. It
    // stays for the life of the program.
    static QueueList& ListFor(std::type_index queueType);
    // The list under a queue type, or null when no queue of it was made.
    static QueueList* FindList(std::type_index queueType);

    // The hot paths stay in the header so that a pooled class's take and
    // give-back compile down to a few pointer moves.
    template <class T>
    static void EnqueueIn(QueueList& items, std::shared_ptr<T>&& obj) {
        QueueElement* node = unusedElements.count > 0 ? unusedElements.PopFront() : NewElement();
        node->content = std::move(obj);
        items.PushBack(node);
    }
    static std::shared_ptr<void> DequeueFrom(QueueList& items) noexcept {
        if (items.count <= 0) return nullptr;
        QueueElement* node = items.PopFront();
        std::shared_ptr<void> content = std::move(node->content);
        unusedElements.PushBack(node);
        return content;
    }
    static QueueElement* NewElement();
    // Moves every node of the list to the spare queue, oldest first.
    static void ClearList(QueueList& items);

    // Nodes of dequeued entries, waiting to be reused by any queue type.
    static NodeChain unusedElements;
    // Every node, whichever chain it is in.
    static std::vector<std::unique_ptr<QueueElement>> nodeStorage;
    static std::int64_t createdElements;

  private:
    struct Lists;
    static Lists& AllLists();
};

// Constant-initialised, so they exist before any queue object is made and
// go after every object made later.
constinit inline PooledQueueBase::NodeChain PooledQueueBase::unusedElements{};
constinit inline std::vector<std::unique_ptr<PooledQueueBase::QueueElement>>
    PooledQueueBase::nodeStorage{};
constinit inline std::int64_t PooledQueueBase::createdElements = 0;

template <class T>
class PooledQueue : public PooledQueueBase {
    static_assert(std::is_class_v<T>, "pooled objects are class instances");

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
