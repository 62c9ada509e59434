#include "framework/services/registry/scene_singleton.h"

#include <gtest/gtest.h>

#include "framework/services/time/scheduler.h"
#include "framework/services/time/shared_scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace SingletonTests {

int initsOfAnyTicker = 0;

class Ticker : public Tavrix::SceneSingleton<Ticker> {
  public:
    int initCount = 0;
    void Init() override {
        SceneSingleton::Init();
        ++initCount;
        ++initsOfAnyTicker;
    }
    using SceneSingleton::OnApplicationQuitInterrupt;
};

}  // namespace SingletonTests

namespace {

using Engine::LogType;
using Engine::Object;
using Engine::Ref;
using Engine::SceneObject;
using SingletonTests::Ticker;
using Tavrix::SharedSceneObject;

class SceneSingletonTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SingletonTests::initsOfAnyTicker = 0;
    }
};

TEST_F(SceneSingletonTest, WithoutAComponentInstanceCreatesOneNamedAfterTheClass) {
    TestSupport::LogCapture logs;
    EXPECT_FALSE(Ticker::exists());

    Ticker* t = Ticker::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Ticker::exists());
    EXPECT_EQ(logs.Count(LogType::Log, "Creating instance of SingletonTests.Ticker"), 1u);
    EXPECT_EQ(t->sceneObject()->name(), "Ticker");
    EXPECT_EQ(t->initCount, 1);

    Frame();
    EXPECT_EQ(Ticker::instance(), t);
    EXPECT_EQ(t->initCount, 1);
    EXPECT_EQ(logs.Count(LogType::Log, "Creating instance of"), 1u);
}

TEST_F(SceneSingletonTest, ComponentPlacedInTheSceneIsTheInstanceAndIsSetUpOnce) {
    TestSupport::LogCapture logs;
    auto* placed = SceneObject::Create("placed")->AddComponent<Ticker>();
    EXPECT_EQ(placed->initCount, 1);

    EXPECT_EQ(Ticker::instance(), placed);
    EXPECT_EQ(placed->initCount, 1);
    EXPECT_EQ(logs.Count(LogType::Log, "Creating instance of"), 0u);
    EXPECT_EQ(placed->sceneObject()->name(), "placed");
}

TEST_F(SceneSingletonTest, SecondComponentRemovesItselfAndLeavesItsObject) {
    Ticker* first = Ticker::instance();
    SceneObject* other = SceneObject::Create("other");
    Ref<Ticker> second = other->AddComponent<Ticker>();
    Frame();

    EXPECT_FALSE(second);
    Ref<SceneObject> otherRef(other);
    EXPECT_TRUE(otherRef);
    EXPECT_EQ(Ticker::instance(), first);
    EXPECT_EQ(SingletonTests::initsOfAnyTicker, 1);
}

TEST_F(SceneSingletonTest, AfterQuitInstanceIsNoneAndNothingIsCreated) {
    Ticker* t = Ticker::instance();
    Engine::FrameDriver::SendApplicationQuit();
    const std::size_t objects = Engine::Scene::objectCount();

    EXPECT_EQ(Ticker::instance(), nullptr);
    EXPECT_FALSE(Ticker::tryInstance());
    EXPECT_FALSE(Ticker::exists());
    EXPECT_EQ(Engine::Scene::objectCount(), objects);

    t->OnApplicationQuitInterrupt();
    EXPECT_EQ(Ticker::instance(), t);
}

TEST_F(SceneSingletonTest, DestroyInstanceThenInstanceMakesAFreshOneAndSetsItUp) {
    Ref<Ticker> old = Ticker::instance();
    Ticker::DestroyInstance();
    EXPECT_FALSE(Ticker::exists());

    // The old component is only condemned until the end of the frame; it
    // must not be picked up again.
    Ticker* fresh = Ticker::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(fresh->initCount, 1);
    Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(Ticker::instance(), fresh);
}

TEST_F(SceneSingletonTest, SceneSettingKeepsTheInstanceAcrossSceneLoads) {
    SceneObject* holder = SceneObject::Create("holder");
    holder->SetActive(false);
    auto* t = holder->AddComponent<Ticker>();
    t->setKeepAcrossSceneLoads(true);
    holder->SetActive(true);  // Awake, and with it Init, runs now
    EXPECT_EQ(t->initCount, 1);

    Engine::Scene::LoadEmptyScene();
    EXPECT_EQ(Ticker::instance(), t);
}

class SharedSceneObjectTest : public TestSupport::SceneFixture {};

TEST_F(SharedSceneObjectTest, OneObjectUntilDestroyedThenAFreshOne) {
    SceneObject* a = SharedSceneObject::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SharedSceneObject::Instance(), a);
    EXPECT_EQ(a->name(), "Tavrix.SharedSceneObject");
    EXPECT_TRUE(a->dontDestroyOnLoad());
    EXPECT_EQ(a->transform()->hideFlags(), Engine::HideFlags::DontSave);
    EXPECT_EQ(a->hideFlags(), Engine::HideFlags::None);

    Ref<SceneObject> old(a);
    Object::Destroy(a);
    Frame();
    ASSERT_FALSE(old);
    SceneObject* b = SharedSceneObject::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Tavrix.SharedSceneObject");
    EXPECT_EQ(SharedSceneObject::Instance(), b);
}

TEST_F(SharedSceneObjectTest, ObjectPlacedUnderTheNameIsAdopted) {
    SceneObject* placed = SceneObject::Create(SharedSceneObject::INSTANCE_NAME);
    EXPECT_EQ(SharedSceneObject::Instance(), placed);
    EXPECT_TRUE(placed->dontDestroyOnLoad());
}

TEST_F(SharedSceneObjectTest, DestroyingItsComponentIsReportedUnlessQuitting) {
    TestSupport::LogCapture logs;
    SceneObject* shared = SharedSceneObject::Instance();
    Object::Destroy(shared->AddComponent<SharedSceneObject>());
    Frame();
    EXPECT_EQ(logs.Count(LogType::Error, "Someone destroys \"Tavrix.SharedSceneObject\"."), 1u);
    // The object itself lives on and is found again by its name.
    EXPECT_EQ(SharedSceneObject::Instance(), shared);

    logs.Clear();
    auto* relay = shared->AddComponent<SharedSceneObject>();
    Engine::FrameDriver::SendApplicationQuit();
    Object::DestroyImmediate(relay);
    EXPECT_EQ(logs.Count(LogType::Error), 0u);

    // Undo the quit for the rest of the run.
    shared->AddComponent<SharedSceneObject>()->OnApplicationQuitInterrupt();
    Tavrix::Scheduler::Instance()->OnApplicationQuitInterrupt();
}

}  // namespace
