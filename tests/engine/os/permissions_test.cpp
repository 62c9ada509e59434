// Permissions as the desktop plays them: granted by default, and refused,
// granted late or granted on the next focus when a policy says so.

#include "engine/os/permissions.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"

using namespace Engine;

namespace {

// Passed with most requests and expected back unchanged, both in the answer and in the list that
// requests() keeps.
constexpr int kCode = 575757;
const std::string kCamera = "android.permission.CAMERA";
const std::string kAudio = "android.permission.RECORD_AUDIO";
const std::string kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

class PermissionsTest : public TestSupport::SceneFixture {
  protected:
    // Policies, subscribers and requests are reached through static functions, so they outlive one
    // fixture. The reset runs before the test and again after it to keep one test's policies out
    // of the next.
    void SetUp() override {
        SceneFixture::SetUp();
        Permissions::ResetForTests();
        // The handler captures the fixture, so it must not be called once the fixture is gone.
        Permissions::answered().Add(Delegate<void(const PermissionAnswer&)>::Keyed(
            this, 1, [this](const PermissionAnswer& a) { answers.push_back(a); }));
    }
    void TearDown() override {
        Permissions::ResetForTests();
        SceneFixture::TearDown();
    }
    // One entry per answered request, in the order the answers arrive, which need not be the order
    // of asking.
    std::vector<PermissionAnswer> answers;
};

// Sees the focus as a scene component does: the grant is already there.
class FocusWatcher final : public Behaviour {
  public:
    // Empty until a focus gain is heard, so "not told" can be told apart from "told, but without
    // the permission".
    std::optional<bool> grantedAtFocus;
    void OnApplicationFocus(bool hasFocus) override {
        // Losing the focus leaves the last recorded value as it was.
        if (hasFocus) grantedAtFocus = Permissions::HasPermission(kCamera);
    }
};

}  // namespace

TEST_F(PermissionsTest, GrantedByDefaultAndAnsweredInALaterFrame) {
    for (const auto& name : {kCamera, kAudio, kStorage, std::string("anything")})
        EXPECT_TRUE(Permissions::HasPermission(name)) << name;
    // The camera is asked for twice; the answer names it once, at its first place, so names and
    // granted both hold three entries.
    Permissions::Request({kCamera, kAudio, kStorage, kCamera}, kCode);
    EXPECT_TRUE(answers.empty());  // never inside the request
    EXPECT_TRUE(Permissions::answerPending());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].requestCode, kCode);
    EXPECT_EQ(answers[0].names, (std::vector<std::string>{kCamera, kAudio, kStorage}));
    EXPECT_EQ(answers[0].granted, (std::vector<bool>{true, true, true}));
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);  // once
    // The request stays listed after it has been answered.
    ASSERT_EQ(Permissions::requests().size(), 1u);
    EXPECT_EQ(Permissions::requests()[0].requestCode, kCode);
}

TEST_F(PermissionsTest, PoliciesAnswerAsThePlayerWould) {
    Permissions::SetPolicy(kCamera, PermissionPolicy::Refused);
    // The last argument is the delay in seconds: the grant is due 1.0 s after the request.
    Permissions::SetPolicy(kAudio, PermissionPolicy::GrantedLater, 1.0);
    Permissions::SetPolicy(kStorage, PermissionPolicy::GrantedOnFocus);
    for (const auto& name : {kCamera, kAudio, kStorage})
        EXPECT_FALSE(Permissions::HasPermission(name)) << name;

    // Two requests wait at once. The first holds no delayed permission, so it is answered in the
    // next frame without waiting for the second. Asking for storage here also arms its grant for
    // the next focus.
    Permissions::Request({kCamera, kStorage}, kCode);
    Permissions::Request({kAudio}, 7);
    Frame(0.1f);
    ASSERT_EQ(answers.size(), 1u);  // the late one waits
    EXPECT_EQ(answers[0].granted, (std::vector<bool>{false, false}));
    // 0.1 s and then 8 x 0.1 s make 0.9 s, still short of the 1.0 s delay. The two frames further
    // down reach 1.1 s, a full frame past it, so float rounding can't decide the outcome.
    Frames(8, 0.1f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(Permissions::HasPermission(kAudio));
    Frames(2, 0.1f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].requestCode, 7);
    EXPECT_EQ(answers[1].granted, (std::vector<bool>{true}));
    EXPECT_TRUE(Permissions::HasPermission(kAudio));

    // Storage comes with the next focus regained, the camera never.
    FrameDriver::SendApplicationFocus(false);
    // Losing the focus grants nothing; the change comes with regaining it.
    EXPECT_FALSE(Permissions::HasPermission(kStorage));
    FrameDriver::SendApplicationFocus(true);
    EXPECT_TRUE(Permissions::HasPermission(kStorage));
    EXPECT_FALSE(Permissions::HasPermission(kCamera));
    // A refused permission can be asked for again and gets its own answer, again false.
    Permissions::Request({kCamera}, kCode);
    Frame();
    EXPECT_EQ(answers.back().granted, (std::vector<bool>{false}));
    // The player grants it in the system settings.
    Permissions::Grant(kCamera);
    EXPECT_TRUE(Permissions::HasPermission(kCamera));
    // Revoke takes back what Grant gave, so the query follows the latest of the two calls.
    Permissions::Revoke(kCamera);
    EXPECT_FALSE(Permissions::HasPermission(kCamera));
}

TEST_F(PermissionsTest, AGrantOnFocusIsSeenByTheComponentsThatHearTheFocus) {
    Permissions::SetPolicy(kCamera, PermissionPolicy::GrantedOnFocus);
    auto* watcher = SceneObject::Create("w")->AddComponent<FocusWatcher>();
    // Only asking arms the grant.
    FrameDriver::SendApplicationFocus(true);
    // An empty optional is not equal to false, so this also proves that the watcher heard the
    // focus.
    EXPECT_EQ(watcher->grantedAtFocus, false);
    Permissions::Request({kCamera}, kCode);
    Frame();
    // No loss of focus is sent in between; a second gain is enough to bring the armed grant.
    FrameDriver::SendApplicationFocus(true);
    // This holds only if the permission is granted before the components are told of the focus.
    EXPECT_EQ(watcher->grantedAtFocus, true);
}

TEST_F(PermissionsTest, SettingsNameThePolicies) {
    // The lists are untidy on purpose: blanks around the names and a comma at the end. The names
    // must be trimmed, or " android.permission.CAMERA " would refuse nothing that is ever asked
    // for.
    std::map<std::string, std::string> values = {
        {"permissions-refused", " android.permission.CAMERA , x"},
        {"permissions-granted-later", "android.permission.RECORD_AUDIO"},
        {"permissions-grant-delay-seconds", "0.5"},
        {"permissions-granted-on-focus", "android.permission.WRITE_EXTERNAL_STORAGE,"},
    };
    // Returning nullopt stands for a setting that isn't given. The map is searched with a
    // std::string because its default ordering can't look up a string_view.
    Permissions::ApplySettings([&](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(std::string(name));
        if (it == values.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_FALSE(Permissions::HasPermission(kCamera));
    EXPECT_FALSE(Permissions::HasPermission("x"));
    EXPECT_FALSE(Permissions::HasPermission(kAudio));
    EXPECT_FALSE(Permissions::HasPermission(kStorage));
    // Named in no list, so it keeps the default even though its name is close to a listed one.
    EXPECT_TRUE(Permissions::HasPermission("android.permission.READ_EXTERNAL_STORAGE"));
    Permissions::Request({kAudio}, kCode);
    // 2 x 0.2 s is 0.4 s, under the 0.5 s delay from the settings; the third frame reaches 0.6 s
    // and brings the answer.
    Frames(2, 0.2f);
    EXPECT_TRUE(answers.empty());
    Frame(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].granted, (std::vector<bool>{true}));

    TestSupport::LogCapture logs;
    // A delay that is no number is reported once, under the name of its setting, and does not
    // throw.
    Permissions::ApplySettings([](std::string_view name) -> std::optional<std::string> {
        if (name == "permissions-grant-delay-seconds") return "soon";
        return std::nullopt;
    });
    EXPECT_EQ(logs.Count(LogType::Warning, "permissions-grant-delay-seconds"), 1u);
}
