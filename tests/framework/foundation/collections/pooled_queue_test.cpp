#include "framework/foundation/collections/pooled_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Tavrix::PooledQueue;
using Tavrix::PooledQueueBase;

// Each test uses element types of its own, so the lists (shared per type for
// the whole program) start empty; the spare-node queue is shared by all and
// is emptied where a test counts it.
struct Action {
    int id = 0;
};
struct FifoItem : Action {};
struct SharedItem : Action {};
struct NullItem : Action {};
struct WarmItem : Action {};
struct OtherWarmItem : Action {};
struct ClearedItem : Action {};
struct NeverQueued : Action {};

std::shared_ptr<FifoItem> MakeFifo(int id) {
    auto p = std::make_shared<FifoItem>();
    p->id = id;
    return p;
}

TEST(PooledQueue, EntriesComeOutInTheOrderTheyWentInAndAnEmptyQueueGivesNull) {
    PooledQueue<FifoItem> queue;
    PooledQueueBase::ClearUnusedElements();
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 0) << "an empty dequeue frees no node";

    auto a = MakeFifo(1), b = MakeFifo(2), c = MakeFifo(3);
    queue.Enqueue(a);
    queue.Enqueue(b);
    EXPECT_EQ(queue.Dequeue(), a);
    queue.Enqueue(c);
    queue.Enqueue(a);  // the same object twice is allowed
    queue.Enqueue(a);
    EXPECT_EQ(queue.Count(), 4);
    std::vector<std::shared_ptr<FifoItem>> out;
    while (queue.Count() > 0) out.push_back(queue.Dequeue());
    EXPECT_EQ(out, (std::vector<std::shared_ptr<FifoItem>>{b, c, a, a}));
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

TEST(PooledQueue, QueueObjectsOfOneTypeShareOneListThatOutlivesThem) {
    auto item = std::make_shared<SharedItem>();
    std::weak_ptr<SharedItem> watch = item;
    {
        PooledQueue<SharedItem> first;
        PooledQueue<SharedItem> second;
        first.Enqueue(std::move(item));
        EXPECT_EQ(first.Count(), 1);
        EXPECT_EQ(second.Count(), 1);
    }
    EXPECT_FALSE(watch.expired())
        << "the list keeps a queued object alive after its queue objects are gone";
    PooledQueue<SharedItem> later;
    ASSERT_EQ(later.Count(), 1);
    auto back = later.Dequeue();
    EXPECT_EQ(back, watch.lock());
    EXPECT_EQ(later.Count(), 0);
}

TEST(PooledQueue, AQueuedNullCountsAndComesOutAsNull) {
    PooledQueue<NullItem> queue;
    auto real = std::make_shared<NullItem>();
    queue.Enqueue(nullptr);
    queue.Enqueue(real);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Dequeue(), real);
}

TEST(PooledQueue, FreedNodesAreReusedByAnyTypeSoAWarmQueueAllocatesNoNode) {
    PooledQueue<WarmItem> warm;
    PooledQueue<OtherWarmItem> other;
    PooledQueueBase::ClearUnusedElements();
    const auto created = PooledQueueBase::CreatedElementCount();

    for (int i = 0; i < 3; ++i) warm.Enqueue(std::make_shared<WarmItem>());
    for (int i = 0; i < 3; ++i) EXPECT_NE(warm.Dequeue(), nullptr);
    EXPECT_EQ(warm.Count(), 0);
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 3);
    EXPECT_EQ(PooledQueueBase::CreatedElementCount(), created + 3);

    warm.Enqueue(std::make_shared<WarmItem>());
    EXPECT_EQ(PooledQueueBase::CreatedElementCount(), created + 3)
        << "the next Enqueue takes a spare node";
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 2);

    // Nodes freed by one type serve another.
    other.Enqueue(std::make_shared<OtherWarmItem>());
    other.Enqueue(std::make_shared<OtherWarmItem>());
    EXPECT_EQ(PooledQueueBase::CreatedElementCount(), created + 3);
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 0);
    EXPECT_EQ(other.Count(), 2);
    EXPECT_EQ(warm.Count(), 1) << "the types keep separate lists";

    other.Enqueue(std::make_shared<OtherWarmItem>());
    EXPECT_EQ(PooledQueueBase::CreatedElementCount(), created + 4)
        << "an empty spare queue means a new node";

    PooledQueue<WarmItem>::Clear();
    PooledQueue<OtherWarmItem>::Clear();
    PooledQueueBase::ClearUnusedElements();
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 0);
}

TEST(PooledQueue, ClearEmptiesEveryQueueOfTheTypeAndLetsGoOfItsObjects) {
    PooledQueue<NeverQueued>::Clear();  // no list for the type yet: nothing happens

    PooledQueue<ClearedItem> one;
    PooledQueue<ClearedItem> two;
    PooledQueueBase::ClearUnusedElements();
    auto item = std::make_shared<ClearedItem>();
    std::weak_ptr<ClearedItem> watch = item;
    one.Enqueue(std::move(item));
    two.Enqueue(std::make_shared<ClearedItem>());

    PooledQueue<ClearedItem>::Clear();
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(two.Count(), 0);
    EXPECT_EQ(one.Dequeue(), nullptr);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(PooledQueueBase::UnusedElementCount(), 2) << "the cleared nodes became spare";

    one.Enqueue(std::make_shared<ClearedItem>());  // still usable
    EXPECT_EQ(two.Count(), 1);
    PooledQueue<ClearedItem>::Clear();
}

// An object whose destruction queues a fresh one of its kind, as a pooled
// object that hands a helper back when it is let go might.
struct SelfRequeue {
    static inline int requeues = 0;
    ~SelfRequeue() {
        if (requeues-- > 0) PooledQueue<SelfRequeue>().Enqueue(std::make_shared<SelfRequeue>());
    }
};

TEST(PooledQueue, ClearLetsAnObjectQueueAgainWhileItIsLetGo) {
    PooledQueue<SelfRequeue> queue;
    queue.Enqueue(std::make_shared<SelfRequeue>());
    SelfRequeue::requeues = 1;
    PooledQueue<SelfRequeue>::Clear();
    EXPECT_EQ(queue.Count(), 1) << "the object queued from the destructor stays queued";
    PooledQueue<SelfRequeue>::Clear();
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
