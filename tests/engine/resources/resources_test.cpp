/*
 * Registers builders under paths in the static Resources registry and checks what Load and
 * Instantiate make of them. A prefab's builder fills an inactive template on first need; later
 * loads return that template and each Instantiate clones it. Assets share the same paths but are
 * handed out as they are and cannot be instantiated. The registry and the wake-up counter outlive
 * a test, so the fixture resets both.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace {

using namespace Engine;

// Counts its wake-ups, so a template that woke up shows.
class Marker : public Behaviour {
  public:
    int value = 0;
    // One count for all instances, template and clones alike, so SetUp has to set it back to zero.
    static inline int awakened = 0;

  protected:
    void Awake() override { ++awakened; }
};

class Prefabs : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Marker::awakened = 0;
    }
    void TearDown() override {
        // Drops the registrations, whose builders may hold references to locals of the finished
        // test, as the first test's does.
        Resources::ResetForTests();
        SceneFixture::TearDown();
    }
};

TEST_F(Prefabs, BuiltOnceKeptAsleepAndClonedOnInstantiate) {
    int builds = 0;
    // The builder refers to the local counter and is kept for later use, so the counter must live
    // as long as the builder can still be called.
    Resources::RegisterPrefab("Popups/YesNoPopup", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Marker>()->value = 7;
        SceneObject::Create("Title")->transform()->SetParent(root.transform());
    });
    EXPECT_TRUE(Resources::IsRegistered("Popups/YesNoPopup"));
    auto* templateRoot = Resources::Load<SceneObject>("Popups/YesNoPopup");
    ASSERT_NE(templateRoot, nullptr);
    // The template is named after the last part of its path.
    EXPECT_EQ(templateRoot->name(), "YesNoPopup");
    EXPECT_FALSE(templateRoot->activeSelf());
    EXPECT_EQ(Marker::awakened, 0);  // the template never wakes
    EXPECT_EQ(Resources::Load("Popups/YesNoPopup"), templateRoot);

    SceneObject* a = Resources::Instantiate("Popups/YesNoPopup");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, templateRoot);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(a->transform()->childCount(), 1);
    // One wake-up for the clone and none for the template. The value 7 set by the builder was
    // copied, not built again.
    EXPECT_EQ(Marker::awakened, 1);
    SceneObject* b = Resources::Instantiate("Popups/YesNoPopup", a->transform(), true);
    ASSERT_NE(b, nullptr);
    // With true as the third argument the clone stays inactive, although its parent is active.
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), a->transform());
    // Two loads and two clones so far have needed a single build.
    EXPECT_EQ(builds, 1);

    // A destroyed template is built again on the next need.
    Object::DestroyImmediate(templateRoot);
    EXPECT_NE(Resources::Load("Popups/YesNoPopup"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(Prefabs, UnknownPathsAndBadRegistrations) {
    EXPECT_EQ(Resources::Load("Nowhere"), nullptr);
    EXPECT_EQ(Resources::Instantiate("Nowhere"), nullptr);
    auto noop = [](SceneObject&) {};
    // A try block is used instead of EXPECT_THROW because the parameter name inside the exception
    // is checked too. ADD_FAILURE marks the case where nothing was thrown.
    try {
        Resources::RegisterPrefab("", noop);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "path");
    }
    try {
        Resources::RegisterPrefab("X", nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "builder");
    }
    Resources::RegisterPrefab("X", noop);
    try {
        // Prefabs and assets share one set of paths, so "X" is already taken by the prefab above.
        Resources::RegisterAsset("X", [] { return static_cast<Object*>(nullptr); });
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.paramName(), "path");
    }
    EXPECT_TRUE(Resources::Unregister("X"));
    // Removing a path that is no longer registered reports false and does not throw.
    EXPECT_FALSE(Resources::Unregister("X"));
    EXPECT_FALSE(Resources::IsRegistered("X"));
}

TEST_F(Prefabs, AssetsAndFailingBuilders) {
    Resources::RegisterAsset("Settings/Locales", [] {
        SceneObject* holder = SceneObject::Create("Locales");
        return static_cast<Object*>(holder);
    });
    Resources::RegisterPrefab("Broken",
                              [](SceneObject&) { throw InvalidOperationException("no"); });
    Object* asset = Resources::Load("Settings/Locales");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "Locales");
    // Only prefabs instantiate.
    EXPECT_EQ(Resources::Instantiate("Settings/Locales"), nullptr);

    TestSupport::LogCapture log;
    // The builder's exception stops inside Load. The caller gets null, and the exception's text
    // "no" ends up in the error log.
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Resource 'Broken' could not be built: no"));
    // No active object named "Broken" is left in the scene by the failed build.
    EXPECT_EQ(SceneObject::Find("Broken"), nullptr);
}

}  // namespace
