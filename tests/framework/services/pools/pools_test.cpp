/*
 * Tests the two object pools. Each template owns a numbered slot with a queue of idle instances,
 * and a PoolObject on the template and on each instance records that slot under the pool's id,
 * which is how Pop and Push find the queue. Pool makes its configured instances as soon as it
 * wakes; SmartPool spreads the work over fixed steps and can also match a template by name. The
 * fixture sets up the pool while its host is inactive, since waking starts the creation. The last
 * tests cover the key table that shortens names in SmartPool's maps.
 */
#include "framework/services/pools/pools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/time.h"
#include "tests/support/log_capture.h"
#include "tests/support/reusable.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::LogType;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Tavrix::Pool;
using Tavrix::PoolObject;
using Tavrix::SmartPool;

using TestSupport::Reusable;

// Notes each push and whether its object was still active then.
class Cleaner : public Engine::Behaviour, public PoolObject::CleanCode {
  public:
    void OnPushInstance() override {
        ++pushes;
        // Reads the state in the whole hierarchy, because a child keeps its own active flag when
        // only its parent is switched off. A push that deactivated first would therefore be seen
        // on the child too.
        activeWhenPushed = sceneObject()->activeInHierarchy();
    }
    int pushes = 0;
    bool activeWhenPushed = false;
};

// The using declaration makes the inherited DecompressKeys public, so the key tests can call it
// without a pool.
struct SmartPoolAccess : SmartPool {
    using SmartPool::DecompressKeys;
};

class PoolTest : public TestSupport::SceneFixture {
  protected:
    template <class P = Pool>
    P* MakePool(std::vector<Pool::PoolPair> templates, int perStep = 1) {
        // Configured before the object wakes, as scene data is.
        SceneObject* host = SceneObject::Create("pool");
        // Adding the component to an active host would wake it with no templates set.
        host->SetActive(false);
        P* pool = host->AddComponent<P>();
        pool->templates = std::move(templates);
        // A plain Pool has no such field, so the line is compiled only for SmartPool; for Pool,
        // perStep has no effect.
        if constexpr (std::is_base_of_v<SmartPool, P>) pool->amountInstancesPerFrame = perStep;
        // Waking happens inside this call, so a plain Pool is already filled when it is returned.
        host->SetActive(true);
        return pool;
    }
    static SceneObject* Template(const char* name) {
        SceneObject* t = SceneObject::Create(name);
        t->AddComponent<Reusable>();
        return t;
    }
    // The object must already carry a PoolObject. One object can hold slots for several pools, so
    // the pool's id selects the entry; -1 means none is recorded.
    static int SlotOf(SceneObject* o, const Pool* pool) {
        return o->GetComponent<PoolObject>()->GetPoolIndex(pool->GetPoolId());
    }

    TestSupport::LogCapture log;
};

TEST_F(PoolTest, CreationMakesTheConfiguredInactiveInstancesUnderThePool) {
    SceneObject* coin = Template("Coin");
    coin->transform()->setLocalPosition({1, 2, 3});
    Pool* pool = MakePool({{coin, 3}, {Template("Empty"), 0}});

    Transform* own = pool->transform();
    ASSERT_EQ(own->childCount(), 3);
    for (Transform* child : own->children()) {
        EXPECT_EQ(child->sceneObject()->name(), "Coin");
        EXPECT_FALSE(child->sceneObject()->activeSelf());
        EXPECT_EQ(child->localPosition(), (Engine::Vector3{1, 2, 3}))
            << "the template's local placement";
        EXPECT_EQ(SlotOf(child->sceneObject(), pool), 0);
    }
    ASSERT_NE(coin->GetComponent<PoolObject>(), nullptr);
    // The template is marked as well as its clones, which lets later pops and pushes find the slot
    // from the template alone.
    EXPECT_EQ(SlotOf(coin, pool), 0);
    EXPECT_EQ(pool->IdleInstances(0)->size(), 3u);
    EXPECT_EQ(pool->IdleInstances(1)->size(), 0u) << "an amount of 0 makes nothing";
    EXPECT_TRUE(pool->initialized());
}

TEST_F(PoolTest, PoolIdsAreTheSmallestFreeNumbers) {
    SceneObject* coin = Template("Coin");
    Pool* first = MakePool({{coin, 1}});
    Pool* second = MakePool({{Template("Gem"), 1}});
    EXPECT_EQ(first->GetPoolId(), 0);
    EXPECT_EQ(second->GetPoolId(), 1);

    // Frees id 0 and must also wipe what was stored under it; otherwise the next pool with that id
    // would read the old slot from the coin.
    Engine::Object::DestroyImmediate(first->sceneObject());
    EXPECT_EQ(coin->GetComponent<PoolObject>()->GetPoolIndex(0), -1)
        << "the freed id's slot is reset";
    // Id 1 is still taken, so the new pool gets 0 and not 2.
    Pool* third = MakePool({{Template("Star"), 1}});
    EXPECT_EQ(third->GetPoolId(), 0);
}

TEST_F(PoolTest, PopHandsOutTheOldestIdleInstanceAndSkipsDestroyedOnes) {
    SceneObject* coin = Template("Coin");
    Pool* pool = MakePool({{coin, 0}});
    Transform* parent = SceneObject::Create("parent")->transform();

    // The first flag allows a new instance when none is idle, the second asks for the Reuse call
    // on an instance taken from the queue.
    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), nullptr) << "empty slot, nothing new";
    SceneObject* x = pool->PopInstance(coin, parent, true, true);
    SceneObject* y = pool->PopInstance(coin, parent, true, true);
    SceneObject* z = pool->PopInstance(coin, parent, true, true);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(x->transform()->parent(), parent);
    EXPECT_EQ(x->name(), "Coin");
    EXPECT_EQ(x->GetComponent<Reusable>()->reuses, 0) << "a new instance gets no Reuse";

    // The queue becomes z, x, y. With z destroyed below, the pops must give x, then y, then null,
    // because making new ones is not allowed.
    pool->PushInstance(coin, z);
    pool->PushInstance(coin, x);
    pool->PushInstance(coin, y);
    EXPECT_EQ(x->transform()->parent(), pool->transform());
    EXPECT_FALSE(x->activeSelf());
    Engine::Object::DestroyImmediate(z);

    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), x);
    EXPECT_EQ(x->transform()->parent(), parent);
    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), y);
    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), nullptr);
}

TEST_F(PoolTest, APoppedInstanceHearsReuseOnlyWhenAskedAndOnlyOnItsOwnObject) {
    SceneObject* coin = Template("Coin");
    SceneObject* shine = SceneObject::Create("shine");
    shine->AddComponent<Reusable>();
    // Part of the template, so each clone has a second Reusable on its child that could wrongly
    // hear the call.
    shine->transform()->SetParent(coin->transform(), false);
    // Two idle instances are needed: a newly made one gets no Reuse, which would hide the
    // difference between the flags.
    Pool* pool = MakePool({{coin, 2}});
    Transform* parent = SceneObject::Create("parent")->transform();

    SceneObject* quiet = pool->PopInstance(coin, parent, false, false);
    SceneObject* told = pool->PopInstance(coin, parent, false, true);
    EXPECT_TRUE(quiet->activeSelf());
    EXPECT_EQ(quiet->GetComponent<Reusable>()->reuses, 0);
    EXPECT_EQ(told->GetComponent<Reusable>()->reuses, 1);
    EXPECT_EQ(told->transform()->GetChild(0)->sceneObject()->GetComponent<Reusable>()->reuses, 0);
}

TEST_F(PoolTest, AnUnconfiguredTemplateGetsASlotAtRunTimeWithOneWarning) {
    Pool* pool = MakePool({{Template("Coin"), 1}});
    SceneObject* stranger = Template("Stranger");
    Transform* parent = SceneObject::Create("parent")->transform();

    // The stranger carries no PoolObject and is not configured, so the pool appends a slot for it,
    // here number 1 after the coin's 0.
    SceneObject* made = pool->PopInstance(stranger, parent, true, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning,
                        "Pool: template Stranger is not added to pool. Adding at runtime."),
              1u);
    ASSERT_EQ(pool->templates.size(), 2u);
    EXPECT_EQ(pool->templates[1].templateObject, stranger);
    // -1 sets an entry added at run time apart from a configured one, where 0 is a valid amount.
    EXPECT_EQ(pool->templates[1].amount, -1);
    EXPECT_EQ(SlotOf(stranger, pool), 1);
    EXPECT_EQ(SlotOf(made, pool), 1);

    pool->PushInstance(stranger, made);
    // Making is allowed here, so getting the same object back proves that the idle one is
    // preferred.
    EXPECT_EQ(pool->PopInstance(stranger, parent, true, false), made);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "the template carries a PoolObject now";
}

TEST_F(PoolTest, PushRefusalsLeaveEverythingAsItWas) {
    SceneObject* coin = Template("Coin");
    Pool* pool = MakePool({{coin, 0}});
    Transform* parent = SceneObject::Create("parent")->transform();
    SceneObject* instance = pool->PopInstance(coin, parent, true, false);
    instance->setName("Mine");

    pool->PushInstance(nullptr, instance);
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "Instance not pushed to pool. Template is NULL, instance=Mine (Engine.SceneObject)"));
    // The template is checked before the instance, so two nulls still report an error, while a
    // null instance with a valid template stays silent.
    pool->PushInstance(nullptr, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Instance not pushed to pool. Template is NULL, instance=(null)"));

    // It has no PoolObject, so the pool cannot tell that it belongs here and must neither move nor
    // deactivate it.
    SceneObject* plain = SceneObject::Create("Plain");
    plain->transform()->SetParent(parent, false);
    pool->PushInstance(coin, plain);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Instance not pushed to pool. Template=Coin (Engine.SceneObject), "
                             "instance=Plain (Engine.SceneObject)"));

    pool->PushInstance(coin, nullptr);  // silently nothing
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    for (SceneObject* o : {instance, plain}) {
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->transform()->parent(), parent);
    }
    EXPECT_TRUE(pool->IdleInstances(0)->empty());
}

TEST_F(PoolTest, PushTellsEveryCleanCodeComponentBeforeDeactivatingAndASecondPushIsIgnored) {
    SceneObject* coin = Template("Coin");
    coin->AddComponent<Cleaner>();
    SceneObject* edge = SceneObject::Create("edge");
    // A second Cleaner on a child shows that the push reaches the whole instance and not just its
    // root.
    edge->AddComponent<Cleaner>();
    edge->transform()->SetParent(coin->transform(), false);
    Pool* pool = MakePool({{coin, 1}});
    Transform* parent = SceneObject::Create("parent")->transform();

    SceneObject* instance = pool->PopInstance(coin, parent, false, false);
    pool->PushInstance(coin, instance);
    auto* own = instance->GetComponent<Cleaner>();
    // Looked up on the clone, since the counters must rise there and stay 0 on the template.
    auto* child = instance->transform()->GetChild(0)->sceneObject()->GetComponent<Cleaner>();
    EXPECT_EQ(own->pushes, 1);
    EXPECT_EQ(child->pushes, 1);
    EXPECT_TRUE(own->activeWhenPushed);
    EXPECT_TRUE(child->activeWhenPushed);
    EXPECT_EQ(coin->GetComponent<Cleaner>()->pushes, 0)
        << "the clone's list names the clone's components";

    // The instance is already idle. Queuing it again would let two pops return the same object,
    // and its clean code must not run twice either.
    pool->PushInstance(coin, instance);
    EXPECT_EQ(pool->IdleInstances(0)->size(), 1u) << "an idle instance is not queued twice";
    EXPECT_EQ(own->pushes, 1);
    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), instance);
    EXPECT_EQ(pool->PopInstance(coin, parent, false, false), nullptr) << "never handed out twice";
}

TEST_F(PoolTest, ARecordedSlotOutsideTheSlotArrayCountsAsUnrecorded) {
    SceneObject* coin = Template("Coin");
    Pool* pool = MakePool({{coin, 1}});
    Transform* parent = SceneObject::Create("parent")->transform();

    // Left behind by an earlier pool that had this id and more slots.
    SceneObject* leftover = SceneObject::Create("Leftover");
    // The pool has only slot 0, so 7 here and 9 on the gem point past the end and must not be used
    // as an index.
    leftover->AddComponent<PoolObject>()->SetPoolIndex(pool->GetPoolId(), 7);
    SceneObject* gem = Template("Gem");
    gem->AddComponent<PoolObject>()->SetPoolIndex(pool->GetPoolId(), 9);

    // The slot is looked up from the instance, not from the gem: leftover's 7 is invalid, so slot
    // 1 is appended and leftover is queued there.
    pool->PushInstance(gem, leftover);
    EXPECT_EQ(SlotOf(leftover, pool), 1);
    EXPECT_EQ(pool->templates.size(), 2u);
    EXPECT_EQ(pool->IdleInstances(1)->size(), 1u);

    // The gem's own 9 is invalid too, so it gets slot 2. That queue is empty and making is not
    // allowed, hence null, although leftover waits in slot 1.
    SceneObject* popped = pool->PopInstance(gem, parent, false, false);
    EXPECT_EQ(SlotOf(gem, pool), 2) << "the template's stale slot gets a slot of its own";
    EXPECT_EQ(popped, nullptr);
    // Both objects already carry a PoolObject, and the warning is for templates that have none.
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(PoolTest, PushInstancesTakesBackEveryDirectChildAfterTheCleanCode) {
    SceneObject* coin = Template("Coin");
    Pool* pool = MakePool({{coin, 2}});
    SceneObject* tray = SceneObject::Create("tray");
    pool->PopInstance(coin, tray->transform(), false, false);
    pool->PopInstance(coin, tray->transform(), false, false);

    std::vector<SceneObject*> cleaned;
    // Each push moves a child out of the tray while its children are being worked through, so both
    // must be seen for the tray to end up empty.
    pool->PushInstances(coin, tray, [&cleaned](SceneObject* o) { cleaned.push_back(o); });
    EXPECT_EQ(cleaned.size(), 2u);
    EXPECT_EQ(tray->transform()->childCount(), 0);
    EXPECT_EQ(pool->IdleInstances(0)->size(), 2u);
    // The idle order follows the order of the callbacks, so the first child cleaned is the first
    // to be handed out again.
    EXPECT_EQ(pool->IdleInstances(0)->front(), cleaned[0]);
}

// ---- smart pool

TEST_F(PoolTest, ASmartPoolMakesItsContentOneOperationPerFixedStep) {
    SmartPool* pool = MakePool<SmartPool>({{Template("Coin"), 3}, {Template("Gem"), 2}});
    EXPECT_TRUE(pool->instantiatingInProgress());
    EXPECT_EQ(pool->transform()->childCount(), 0) << "nothing is made at creation";

    const float step = Engine::Time::fixedDeltaTime();
    // One instance per step means 3 + 2 = 5 steps. After four the pool is still at work, and the
    // fifth completes it.
    for (int made = 1; made <= 4; ++made) {
        Frame(step);
        EXPECT_EQ(pool->transform()->childCount(), made);
    }
    EXPECT_TRUE(pool->instantiatingInProgress());
    Frame(step);
    EXPECT_EQ(pool->IdleInstances(0)->size(), 3u);
    EXPECT_EQ(pool->IdleInstances(1)->size(), 2u);
    EXPECT_FALSE(pool->instantiatingInProgress());
    EXPECT_TRUE(pool->instantiatedAllContent());
    // One more step must add nothing once the content is complete.
    Frame(step);
    EXPECT_EQ(pool->transform()->childCount(), 5);

    Transform* parent = SceneObject::Create("parent")->transform();
    SceneObject* lookalike = Template("Gem");  // joins the configured slot of that name
    // Making is not allowed, so the result has to be one of the two idle gems. This shows that the
    // lookalike was matched by name and got no new slot.
    SceneObject* gem = pool->PopInstance(lookalike, parent, false, false);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(SlotOf(lookalike, pool), 1);
    EXPECT_EQ(pool->templates.size(), 2u);
}

TEST_F(PoolTest, FinishingImmediatelyMakesTheRestAtOnce) {
    SmartPool* pool = MakePool<SmartPool>({{Template("Coin"), 4}, {Template("Gem"), 3}});
    // One step makes one of the seven instances, so the call below has to make the other six
    // without repeating the first.
    Frame(Engine::Time::fixedDeltaTime());
    pool->FinishInstantiatingOverTimeImeediatelly();
    EXPECT_EQ(pool->transform()->childCount(), 7);
    EXPECT_FALSE(pool->instantiatingInProgress());
    // Finishing early must leave the configured pace as it was.
    EXPECT_EQ(pool->amountInstancesPerFrame, 1);
}

TEST_F(PoolTest, TwoSmartPoolTemplatesWithOneNameFailTheCreation) {
    // SmartPool finds slots by name, so names must be unique. The failure happens while the host
    // wakes and is logged, so MakePool still returns a pool.
    SmartPool* pool =
        MakePool<SmartPool>({{Template("Twin"), 1}, {Template("Twin"), 1}, {Template("Late"), 1}});
    EXPECT_TRUE(log.Contains(LogType::Error, "template.name: Twin"));
    EXPECT_TRUE(
        log.Contains(LogType::Exception, "An item with the same key has already been added."));
    EXPECT_FALSE(pool->instantiatingInProgress());
    // Three steps would be enough for one of each template. Even Late, whose name is unique, must
    // not be made, since the whole creation was given up.
    Frames(3, Engine::Time::fixedDeltaTime());
    EXPECT_EQ(pool->transform()->childCount(), 0);
}

TEST(SmartPoolKeys, DecompressKeysRestoresTheNames) {
    // "_keys_" gives each name its number, and the other keys are those numbers as text. Outer "0"
    // becomes "a" and its inner "1" becomes "b", so the 7 ends up under a, b. The values stay as
    // they are and the table itself is removed.
    SmartPool::CompressedMap map{
        {"0", {{"1", 7}}}, {"1", {{"0", 2}, {"1", 3}}}, {"_keys_", {{"a", 0}, {"b", 1}}}};
    SmartPoolAccess::DecompressKeys(map);
    EXPECT_EQ(map, (SmartPool::CompressedMap{{"a", {{"b", 7}}}, {"b", {{"a", 2}, {"b", 3}}}}));

    // Without the table, "0" and "1" count as real names.
    SmartPool::CompressedMap plain{{"0", {{"1", 7}}}};
    const auto before = plain;
    SmartPoolAccess::DecompressKeys(plain);
    EXPECT_EQ(plain, before) << "no \"_keys_\": unchanged";
}

TEST(SmartPoolKeys, AnEntryWithoutANameIsLeftOutWithAWarning) {
    TestSupport::LogCapture log;
    // Only number 0 has a name. Inner "5" is dropped alone and outer "9" with all it holds, one
    // warning each, which leaves just the 2 under a, a.
    SmartPool::CompressedMap map{
        {"0", {{"5", 1}, {"0", 2}}}, {"9", {{"0", 3}}}, {"_keys_", {{"a", 0}}}};
    SmartPoolAccess::DecompressKeys(map);
    EXPECT_EQ(map, (SmartPool::CompressedMap{{"a", {{"a", 2}}}}));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

}  // namespace
