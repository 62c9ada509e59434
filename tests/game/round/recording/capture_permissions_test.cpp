// The engine opens the camera and the microphone only while the platform's
// permission service grants them.

#include "game/round/recording/capture_permissions.h"

#include <gtest/gtest.h>

#include "engine/capture/capture_authorization.h"
#include "engine/os/permissions.h"

namespace Charadix {
namespace {

using Engine::CaptureAuthorization;
using Engine::CaptureDevice;

// The permission table and the authorization hook are static, so they outlive a test. SetUp clears
// the table and TearDown clears both, or a refusal set here would leak into the next test.
class CapturePermissionsTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Permissions::ResetForTests(); }
    void TearDown() override {
        CaptureAuthorization::SetHook({});
        Engine::Permissions::ResetForTests();
    }
};

TEST_F(CapturePermissionsTest, EachDeviceFollowsItsOwnPermission) {
    const struct {
        const char* refused;  // null: both granted
        bool camera, microphone;
    } cases[] = {
        {nullptr, true, true},
        {"android.permission.CAMERA", false, true},
        {"android.permission.RECORD_AUDIO", true, false},
        {"android.permission.WRITE_EXTERNAL_STORAGE", true, true},
    };
    // Installed once, ahead of the loop. The rows change the policy afterwards, so they pass only
    // if a query reads the permission as it stands at that moment.
    InstallCapturePermissions();
    for (const auto& c : cases) {
        // Drops the refusal of the row before. Without it the microphone row would still find the
        // camera refused.
        Engine::Permissions::ResetForTests();
        if (c.refused) Engine::Permissions::SetPolicy(c.refused, Engine::PermissionPolicy::Refused);
        const char* what = c.refused ? c.refused : "both granted";
        EXPECT_EQ(CaptureAuthorization::IsAuthorized(CaptureDevice::Camera), c.camera) << what;
        EXPECT_EQ(CaptureAuthorization::IsAuthorized(CaptureDevice::Microphone), c.microphone) << what;
    }
}

TEST_F(CapturePermissionsTest, AGrantInTheSystemSettingsCountsAtTheNextLook) {
    Engine::Permissions::SetPolicy("android.permission.CAMERA", Engine::PermissionPolicy::Refused);
    InstallCapturePermissions();
    EXPECT_EQ(CaptureAuthorization::Status(CaptureDevice::Camera), Engine::AuthorizationStatus::Denied);
    // Nothing is installed again after the grant, so the second look must not repeat a remembered
    // Denied.
    Engine::Permissions::Grant("android.permission.CAMERA");
    EXPECT_EQ(CaptureAuthorization::Status(CaptureDevice::Camera),
              Engine::AuthorizationStatus::Authorized);
}

}  // namespace
}  // namespace Charadix
