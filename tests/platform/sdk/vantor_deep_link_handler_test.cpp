/*
 * Follows the link that the handler holds, from the launch URL read when it starts to the links
 * raised later by its source. The source is set through a static call before a handler is made,
 * because the handler takes the launch link at creation. One handler at a time is the Instance():
 * a second one removes its own scene object and leaves the first with its link and its
 * subscription.
 */
#include "platform/sdk/vantor_deep_link_handler.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/log_capture.h"

namespace PlatformTests {
namespace {

using Vantor::VantorDeepLinkHandler;

// A source driven by hand: a test sets launch before making the handler and raises activated to
// deliver a later link.
class FakeDeepLinks : public Vantor::IDeepLinkSource {
  public:
    std::string launchUrl() const override { return launch; }
    Engine::CallbackList<std::string>& deepLinkActivated() override { return activated; }
    std::string launch;
    Engine::CallbackList<std::string> activated;
};

class DeepLinkHandlerTest : public PlatformFixture {
  protected:
    // The source is a plain pointer to a member of this fixture, so it is cleared before that
    // member goes. The base tear-down runs first, while the source is still valid.
    void TearDown() override {
        PlatformFixture::TearDown();
        VantorDeepLinkHandler::SetDeepLinkSource(nullptr);
    }
    static VantorDeepLinkHandler* MakeHandler(const char* name) {
        return Engine::SceneObject::Create(name)->AddComponent<VantorDeepLinkHandler>();
    }
    FakeDeepLinks links;
};

TEST_F(DeepLinkHandlerTest, StartedWithoutALinkOrASourceItReadsNone) {
    EXPECT_EQ(MakeHandler("Links")->deeplinkURL(), "[none]");
    // Clears out the first handler, which would otherwise make the next one a duplicate.
    Engine::Scene::ResetForTests();
    VantorDeepLinkHandler::SetDeepLinkSource(&links);
    EXPECT_EQ(MakeHandler("Links")->deeplinkURL(), "[none]");
}

TEST_F(DeepLinkHandlerTest, KeepsTheLaunchLinkThenEachLinkDelivered) {
    links.launch = "charadix://deck/Animals";
    VantorDeepLinkHandler::SetDeepLinkSource(&links);
    VantorDeepLinkHandler* handler = MakeHandler("Links");
    EXPECT_EQ(handler->deeplinkURL(), "charadix://deck/Animals");
    TestSupport::LogCapture log;
    links.activated.Raise("charadix://deck/Food");
    EXPECT_EQ(handler->deeplinkURL(), "charadix://deck/Food");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "deeplinkURL = charadix://deck/Food"));
}

TEST_F(DeepLinkHandlerTest, ASecondHandlerDestroysItsOwnObjectAndTheFirstKeepsItsLink) {
    links.launch = "charadix://first";
    VantorDeepLinkHandler::SetDeepLinkSource(&links);
    VantorDeepLinkHandler* first = MakeHandler("First");
    links.launch = "charadix://second";
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::SceneObject> second(Engine::SceneObject::Create("Second"));
    second->AddComponent<VantorDeepLinkHandler>();
    Frame();
    EXPECT_FALSE(second) << "destroyed at the end of the frame";
    EXPECT_EQ(VantorDeepLinkHandler::Instance(), first);
    EXPECT_EQ(first->deeplinkURL(), "charadix://first");
    links.activated.Raise("charadix://later");
    EXPECT_EQ(first->deeplinkURL(), "charadix://later");

    Engine::Object::DestroyImmediate(first->sceneObject());
    EXPECT_EQ(VantorDeepLinkHandler::Instance(), nullptr);
    // If the callback stayed in the list, a later Raise() would call into a destroyed handler.
    EXPECT_TRUE(links.activated.Empty()) << "a gone handler no longer listens";
}

}  // namespace
}  // namespace PlatformTests
