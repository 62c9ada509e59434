// The platform test screen against the offline platform a desktop runs,
// whose answers come from its worker thread.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/testscreens/sdk_tester.h"
#include "tests/platform/platform_fixture.h"

namespace TestScreenTests {
namespace {

using Vantor::TestScreens::SdkTester;

class OfflineTesterTest : public PlatformTests::PlatformFixture {};

TEST_F(OfflineTesterTest, TheLoopFailsAtOnceSinceReadsBringNoData) {
    Engine::SceneObject* root = Engine::SceneObject::Create("SdkTester");
    Engine::SceneObject::Create("saveReadLoop")->AddComponent<Engine::Button>();
    auto* text = Engine::SceneObject::Create(SdkTester::kDebugTextName)->AddComponent<Engine::Text>();
    root->AddComponent<SdkTester>();
    Frame();
    Engine::SceneObject::Find("saveReadLoop")->GetComponent<Engine::Button>()->Press();
    const std::string done = "SaveReadLoopTest result :";
    // Frames until the worker thread's answers arrived, for at most a few seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text->text().rfind(done, 0) != 0 && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::yield();
    }
    EXPECT_EQ(text->text(), "SaveReadLoopTest result :fail\n Saved : 20\n Read  : null ...(55)");
}

}  // namespace
}  // namespace TestScreenTests
