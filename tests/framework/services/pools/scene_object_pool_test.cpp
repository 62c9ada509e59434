#include "framework/services/pools/scene_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "tests/support/log_capture.h"
#include "tests/support/reusable.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::LogType;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using Tavrix::PoolElement;
using Tavrix::SceneObjectPool;

using TestSupport::Reusable;

// A pool element that notes the order in which objects go back.
class RecordingElement : public PoolElement {
  public:
    static inline std::vector<std::string>* journal = nullptr;
    void ReturnToPool(bool keepParent) override {
        if (journal) journal->push_back(sceneObject()->name());
        PoolElement::ReturnToPool(keepParent);
    }
};

class SceneObjectPoolTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        pool = SceneObject::Create("pool")->AddComponent<SceneObjectPool>();
        templateObject = SceneObject::Create("Bullet");
        templateObject->AddComponent<Reusable>();
        SceneObject* trail = SceneObject::Create("Trail");
        trail->AddComponent<Reusable>();
        trail->transform()->SetParent(templateObject->transform(), false);
    }

    static int Reuses(SceneObject* o) { return o->GetComponent<Reusable>()->reuses; }
    static int ChildReuses(SceneObject* o) {
        return o->transform()->GetChild(0)->sceneObject()->GetComponent<Reusable>()->reuses;
    }
    std::size_t Idle(SceneObject* t) const { return pool->FindPool(t)->instances.size(); }

    SceneObjectPool* pool = nullptr;
    SceneObject* templateObject = nullptr;
    TestSupport::LogCapture log;
};

TEST_F(SceneObjectPoolTest, FirstRequestFillsTheListAndHandsOutTheNewestToldReuseOnce) {
    ASSERT_EQ(SceneObjectPool::instance(), pool) << "the scene's pool is the singleton";
    SceneObject* instance = pool->GetInstance(templateObject);

    Transform* poolTransform = pool->transform();
    ASSERT_EQ(poolTransform->childCount(), 32);
    EXPECT_EQ(Idle(templateObject), 31u);
    EXPECT_EQ(instance, poolTransform->GetChild(31)->sceneObject()) << "the newest instance";
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(Reuses(instance), 1);
    EXPECT_EQ(ChildReuses(instance), 1) << "the message reaches the descendants";
    EXPECT_EQ(instance->name(), "Bullet(Clone)");
    ASSERT_NE(instance->GetComponent<PoolElement>(), nullptr);
    EXPECT_EQ(instance->GetComponent<PoolElement>()->pool, pool);
    EXPECT_EQ(instance->GetComponent<PoolElement>()->templateObject, templateObject);

    SceneObject* idle = poolTransform->GetChild(0)->sceneObject();
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(Reuses(idle), 0);
    EXPECT_EQ(Reuses(templateObject), 0);
}

TEST_F(SceneObjectPoolTest, ReturnedInstancesComeBackNewestFirst) {
    SceneObject* x = pool->GetInstance(templateObject);
    SceneObject* y = pool->GetInstance(templateObject);
    Transform* elsewhere = SceneObject::Create("elsewhere")->transform();
    x->transform()->SetParent(elsewhere, false);
    y->transform()->SetParent(elsewhere, false);

    pool->ReturnInstance(x);
    pool->ReturnInstance(y);
    EXPECT_FALSE(x->activeSelf());
    EXPECT_EQ(x->transform()->parent(), pool->transform()) << "back under its pool transform";

    EXPECT_EQ(pool->GetInstance(templateObject), y);
    EXPECT_EQ(pool->GetInstance(templateObject), x);
    EXPECT_EQ(Reuses(x), 2) << "told again on every hand-out";
}

TEST_F(SceneObjectPoolTest, ASecondReturnOfAnIdleInstanceIsIgnored) {
    SceneObject* x = pool->GetInstance(templateObject);
    pool->ReturnInstance(x);
    pool->ReturnInstance(x);
    x->GetComponent<PoolElement>()->ReturnToPool();
    EXPECT_EQ(Idle(templateObject), 32u);

    SceneObject* first = pool->GetInstance(templateObject);
    SceneObject* second = pool->GetInstance(templateObject);
    EXPECT_EQ(first, x);
    EXPECT_NE(second, x) << "never handed out twice";
}

TEST_F(SceneObjectPoolTest, APreparedListIsMadeOnceAndAnEmptyListMakesInstancesOnDemand) {
    Transform* shelf = SceneObject::Create("shelf")->transform();
    int made = 0;
    pool->PreparePoolForTemplate(templateObject, 1, shelf, [&made](SceneObject* t) {
        ++made;
        return SceneObject::Instantiate(t);
    });
    pool->PreparePoolForTemplate(templateObject, 5);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shelf->childCount(), 1);

    SceneObject* first = pool->GetInstance(templateObject);
    // The list is empty now: the stored function makes the next one, under
    // this call's pool transform, not the one passed here.
    Transform* other = SceneObject::Create("other")->transform();
    SceneObject* second =
        pool->GetInstance(templateObject, other, [](SceneObject*) -> SceneObject* {
            ADD_FAILURE() << "a later call's function is not used";
            return nullptr;
        });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(first->transform()->parent(), shelf);
    EXPECT_EQ(second->transform()->parent(), other);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(Reuses(second), 1) << "also for an instance made because the list was empty";
    EXPECT_EQ(ChildReuses(second), 1);
}

TEST_F(SceneObjectPoolTest, DeadArgumentsRaiseNamedErrors) {
    try {
        pool->GetInstance(nullptr);
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "template");
    }
    SceneObject* gone = SceneObject::Create("gone");
    Engine::Object::DestroyImmediate(gone);
    try {
        pool->GetInstance(templateObject, gone->transform());
        FAIL();
    } catch (const Engine::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "poolTransform");
    }
    EXPECT_EQ(pool->FindPool(templateObject), nullptr) << "nothing changed";

    EXPECT_THROW(pool->ReturnInstance(nullptr), Engine::ArgumentNullException);

    // An element of a template this pool has no list for.
    SceneObject* stray = SceneObject::Create("stray");
    PoolElement* element = stray->AddComponent<PoolElement>();
    element->pool = pool;
    element->templateObject = SceneObject::Create("unknown template");
    EXPECT_THROW(element->ReturnToPool(), Engine::KeyNotFoundException);
}

TEST_F(SceneObjectPoolTest, ReturningAnObjectThatIsNotPooledLogsAndDestroysIt) {
    Ref<SceneObject> plain = SceneObject::Create("plain");
    pool->ReturnInstance(plain.get());
    EXPECT_TRUE(log.Contains(LogType::Error, "Object is not pool element."));
    Frame();
    EXPECT_FALSE(plain);
}

TEST_F(SceneObjectPoolTest, KeepParentLeavesTheInactiveInstanceWhereItIs) {
    SceneObject* x = pool->GetInstance(templateObject);
    Transform* holder = SceneObject::Create("holder")->transform();
    x->transform()->SetParent(holder, false);
    pool->ReturnInstance(x, true);
    EXPECT_FALSE(x->activeSelf());
    EXPECT_EQ(x->transform()->parent(), holder);

    EXPECT_EQ(pool->GetInstance(templateObject), x);
    EXPECT_EQ(x->transform()->parent(), holder) << "handed out where it waited";
}

TEST_F(SceneObjectPoolTest, DestroyedIdleInstancesAreSkipped) {
    SceneObject* x = pool->GetInstance(templateObject);
    SceneObject* y = pool->GetInstance(templateObject);
    pool->ReturnInstance(x);
    pool->ReturnInstance(y);
    Engine::Object::DestroyImmediate(y);
    EXPECT_EQ(pool->GetInstance(templateObject), x);
}

TEST_F(SceneObjectPoolTest, RecursiveReturnSendsBackTheDeepestFirstAndLeavesPlainObjects) {
    std::vector<std::string> journal;
    RecordingElement::journal = &journal;
    SceneObject* outerTemplate = SceneObject::Create("Outer");
    outerTemplate->AddComponent<RecordingElement>();
    SceneObject* innerTemplate = SceneObject::Create("Inner");
    innerTemplate->AddComponent<RecordingElement>();

    SceneObject* outer = pool->GetInstance(outerTemplate);
    SceneObject* between = SceneObject::Create("between");
    SceneObject* inner = pool->GetInstance(innerTemplate);
    between->transform()->SetParent(outer->transform(), false);
    inner->transform()->SetParent(between->transform(), false);

    SceneObjectPool::RecurentReturnInstances(outer);
    RecordingElement::journal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"Inner(Clone)", "Outer(Clone)"}));
    EXPECT_EQ(between->transform()->parent(), outer->transform()) << "not pooled: stays";
    EXPECT_EQ(inner->transform()->parent(), pool->transform());
    EXPECT_EQ(Idle(outerTemplate), 32u);
    EXPECT_EQ(Idle(innerTemplate), 32u);
}

TEST_F(SceneObjectPoolTest, ReturnChildInstancesTakesBackOnlyPooledDirectChildren) {
    Transform* container = SceneObject::Create("container")->transform();
    SceneObject* a = pool->GetInstance(templateObject);
    SceneObject* b = pool->GetInstance(templateObject);
    SceneObject* plain = SceneObject::Create("plain");
    SceneObject* grandchild = pool->GetInstance(templateObject);
    for (SceneObject* o : {a, plain, b}) o->transform()->SetParent(container, false);
    grandchild->transform()->SetParent(plain->transform(), false);

    SceneObjectPool::ReturnChildInstances(container);
    EXPECT_EQ(container->childCount(), 1);
    EXPECT_EQ(grandchild->transform()->parent(), plain->transform())
        << "deeper objects are not examined";
    EXPECT_EQ(pool->GetInstance(templateObject), b)
        << "returned in child order, so b is the newest";
}

TEST_F(SceneObjectPoolTest,
       AfterThePoolIsGoneIdleInstancesDieAndHandedOutOnesDestroyThemselvesOnReturn) {
    Ref<SceneObject> out = pool->GetInstance(templateObject);
    Ref<SceneObject> idle = pool->transform()->GetChild(0)->sceneObject();
    out->transform()->SetParent(nullptr, false);
    Engine::Object::DestroyImmediate(pool);
    Frame();
    EXPECT_FALSE(idle);
    ASSERT_TRUE(out) << "handed-out instances are not touched";

    out->GetComponent<PoolElement>()->ReturnToPool();
    EXPECT_FALSE(out->activeSelf());
    Frame();
    EXPECT_FALSE(out);
}

}  // namespace
