/*
 * Tests a pool that keeps reusable components on one host object and marks them as handed out by
 * enabling them. Pop takes from the front of the idle list and moves the component to the in-use
 * list, and Push puts it at the back of the idle list again. Each test starts with a host and
 * three idle components. The cases cover the order of reuse, refused pushes, growth, clearing, and
 * components or hosts destroyed from outside.
 */
#include "framework/services/pools/component_pool.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::LogType;
using Engine::Ref;
using Engine::SceneObject;
using Tavrix::ComponentPool;

class Source : public Engine::Behaviour {};

class ComponentPoolTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        host = SceneObject::Create("speaker");
        pool.Init(host, 3);
    }

    SceneObject* host = nullptr;
    ComponentPool<Source> pool;
    TestSupport::LogCapture log;
};

TEST_F(ComponentPoolTest, PopHandsOutTheOldestIdleComponentAndPushMakesItTheNewestIdleOne) {
    // Taken before any Pop, this list gives the creation order by which the test knows the oldest
    // component.
    std::vector<Source*> sources = host->GetComponents<Source>();
    ASSERT_EQ(sources.size(), 3u);
    for (Source* s : sources) EXPECT_FALSE(s->enabled());

    Source* first = pool.Pop();
    EXPECT_EQ(first, sources[0]);
    EXPECT_TRUE(first->enabled());
    EXPECT_EQ(pool.idle().size(), 2u);
    EXPECT_EQ(pool.inUse().size(), 1u);

    pool.Push(first);
    EXPECT_FALSE(first->enabled());
    ASSERT_EQ(pool.idle().size(), 3u);
    EXPECT_EQ(pool.idle().back(), first);
    EXPECT_TRUE(pool.inUse().empty());
    // After the push the idle order is 1, 2, 0, so the next Pop gives the second component, not
    // the one just returned.
    EXPECT_EQ(pool.Pop(), sources[1]);
}

TEST_F(ComponentPoolTest, APushOfAComponentNotInUseIsRefusedSoNoComponentServesTwice) {
    Source* a = pool.Pop();
    pool.Push(a);
    // The second push must be refused: a queued twice could be handed to two users. With the
    // foreign component and the null below, that makes the three errors.
    pool.Push(a);
    Source* foreign = host->AddComponent<Source>();
    pool.Push(foreign);
    pool.Push(nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Component not pushed to pool: it was not taken from it"),
              3u);
    EXPECT_EQ(pool.idle().size(), 3u);
    EXPECT_TRUE(foreign->enabled()) << "a refused component is left as it was";

    // The idle order is now 1, 2, 0, so a comes last and the three results must differ.
    Source* x = pool.Pop();
    Source* y = pool.Pop();
    Source* z = pool.Pop();
    EXPECT_NE(x, y);
    EXPECT_NE(y, z);
    EXPECT_NE(x, z);
    EXPECT_EQ(z, a);
}

TEST_F(ComponentPoolTest, PopWithNothingIdleAddsAComponentAndAWarmPoolKeepsItsStorage) {
    for (int i = 0; i < 3; ++i) pool.Pop();
    Source* fourth = pool.Pop();
    EXPECT_TRUE(fourth->enabled());
    EXPECT_EQ(host->GetComponents<Source>().size(), 4u);
    // Loops over a copy because Push removes from the in-use list, which would invalidate the
    // loop's iterators.
    for (const auto& s : std::vector<Ref<Source>>(pool.inUse())) pool.Push(s.get());

    // An unchanged data address after ten rounds shows that neither list reallocated once it had
    // grown to four components.
    const auto* idleStorage = pool.idle().data();
    const auto* usedStorage = pool.inUse().data();
    for (int round = 0; round < 10; ++round) {
        Source* a = pool.Pop();
        Source* b = pool.Pop();
        pool.Push(a);
        pool.Push(b);
    }
    EXPECT_EQ(pool.idle().data(), idleStorage);
    EXPECT_EQ(pool.inUse().data(), usedStorage);
    EXPECT_EQ(host->GetComponents<Source>().size(), 4u);
}

TEST_F(ComponentPoolTest, ClearDestroysIdleAndHandedOutComponentsAndThePoolStaysUsable) {
    // Refs are held instead of raw pointers because they test false once their object is
    // destroyed.
    Ref<Source> out = pool.Pop();
    Ref<Source> idle = pool.idle().front();
    pool.Clear();
    EXPECT_TRUE(pool.idle().empty());
    EXPECT_TRUE(pool.inUse().empty());
    // Clear empties the lists at once, but the components are checked only after a frame, which
    // lets the destruction take effect.
    Frame();
    EXPECT_FALSE(out);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(host->GetComponents<Source>().empty());

    Source* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->enabled());
}

TEST_F(ComponentPoolTest, DestroyedIdleComponentsAreSkippedAndAGoneHostGivesNull) {
    // Leaves a dead entry at the front of the idle list. Pop must step over it and return the next
    // living one, now the host's first.
    Engine::Object::DestroyImmediate(pool.idle().front().get());
    Source* s = pool.Pop();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, host->GetComponents<Source>()[0]);

    // The last idle component goes with its host, and there is no object left to add a new one to,
    // so Pop has to return null.
    Engine::Object::DestroyImmediate(host);
    EXPECT_EQ(pool.Pop(), nullptr);
}

}  // namespace
