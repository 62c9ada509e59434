// The results list's ask button (always asks, one press only, a refusal
// reported half a second later) and the location button, which only logs
// the answer.

#include "game/round/permissions/ask_permission_buttons.h"

#include <gtest/gtest.h>

#include "engine/os/permissions.h"
#include "engine/scene/scene_object.h"
#include "game/round/recording/recording_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

namespace Charadix {
namespace {

using Engine::PermissionPolicy;
using Engine::Permissions;

// Permission policies and recorded requests are static state shared by the tests, so the fixture
// resets them on both sides of each test; otherwise a refusal or request left by one would show up
// in the next one's counts.
class AskButtonsTest : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Permissions::ResetForTests();
    }
    void TearDown() override {
        Permissions::ResetForTests();
        SceneFixture::TearDown();
    }
    // Puts one policy on each name in RecordingSupport::PermissionNames(), the same list the
    // button's request is compared with.
    static void SetAll(PermissionPolicy policy) {
        for (const std::string& name : RecordingSupport::PermissionNames()) Permissions::SetPolicy(name, policy);
    }
    // A results row: the button on a child, the component on the row.
    UIAskPermissionButton* Row() {
        auto* row = Engine::SceneObject::Create("Row");
        row->AddComponent<Engine::RectTransform>();
        auto* child = Engine::SceneObject::Create("Button");
        child->transform()->SetParent(row->transform());
        // Points at the newest row's button; a second Row() call replaces the pointer while the
        // earlier row stays in the scene.
        button = child->AddComponent<Engine::Button>();
        return row->AddComponent<UIAskPermissionButton>();
    }

    Engine::Button* button = nullptr;
};

TEST_F(AskButtonsTest, TheRowsButtonAlwaysAsksOnceAndReportsARefusal) {
    const struct {
        const char* what;
        PermissionPolicy policy;
        int declined;
    } cases[] = {
        {"refused", PermissionPolicy::Refused, 1},
        {"granted already", PermissionPolicy::Granted, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's request, so that a count of one belongs to this row's press
        // alone.
        Permissions::ResetForTests();
        SetAll(c.policy);
        UIAskPermissionButton* ask = Row();
        EXPECT_EQ(ask->button.get(), button) << "found among the row's children";
        int declined = 0;
        // The handler holds the loop's local counter by reference, which is why it is cleared
        // before the iteration ends.
        ask->onRightsDeclined.value().Add(Engine::Delegate<void()>::Keyed(this, 1, [&] { ++declined; }));
        button->Press();
        ASSERT_EQ(Permissions::requests().size(), 1u) << "asked whatever the state";
        EXPECT_EQ(Permissions::requests()[0].requestCode, RecordingSupport::kPermissionRequestCode);
        EXPECT_EQ(Permissions::requests()[0].names, RecordingSupport::PermissionNames());
        EXPECT_FALSE(button->interactable());
        button->Press();
        EXPECT_EQ(Permissions::requests().size(), 1u) << "one press only";
        // At 60 frames a second this is 0.45 s, just short of the half second; the four frames
        // after it bring the total to 31, about 0.52 s.
        Frames(27);
        EXPECT_EQ(declined, 0);
        Frames(4);
        EXPECT_EQ(declined, c.declined);
        ask->onRightsDeclined.value().Clear();
    }
}

TEST_F(AskButtonsTest, TheLocationButtonLogsTheAnswerOnce) {
    // Only the camera is refused, so a single answer yields one False and two True lines.
    Permissions::SetPolicy(RecordingSupport::kCameraPermission, PermissionPolicy::Refused);
    auto* location = Engine::SceneObject::Create("Location")->AddComponent<UIAskLocationButton>();
    TestSupport::LogCapture log;
    location->AskLocation();
    location->AskLocation();  // subscribed once
    // Both calls reach the platform; what happens once is the logging. Handling both answers would
    // double the counts below to two False and four True.
    EXPECT_EQ(Permissions::requests().size(), 2u);
    Frame();
    Frame();
    EXPECT_EQ(log.Count(Engine::LogType::Error, UIAskLocationButton::RESULT_RECEIVED), 1u)
        << "the handler leaves after the first answer";
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Permission Result:False"), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Permission Result:True"), 2u);
}

}  // namespace
}  // namespace Charadix
