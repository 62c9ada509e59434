// Whether a round can be recorded: the device's API level, the three
// permissions, and the request for them.

#include "game/round/recording/recording_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device_info.h"
#include "engine/os/permissions.h"

namespace Charadix {
namespace {

// Runs RecordingSupport's static functions against the engine's simulated permissions and device
// level, which are process-wide state. The fixture clears the permissions before and after each
// test and the device info afterwards, so a refusal or level set in one test doesn't leak into the
// next.
class RecordingSupportTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Permissions::ResetForTests(); }
    void TearDown() override {
        Engine::Permissions::ResetForTests();
        Engine::DeviceInfo::ResetForTests();
    }
};

TEST_F(RecordingSupportTest, RecordingNeedsApiLevel24) {
    for (auto [level, supported] : std::vector<std::pair<int, bool>>{
             {1, false}, {22, false}, {23, false}, {24, true}, {25, true}, {30, true}}) {
        Engine::DeviceInfo::setAndroidSdkLevel(level);
        EXPECT_EQ(RecordingSupport::IsRecordingSupported(), supported) << level;
    }
}

TEST_F(RecordingSupportTest, EachOfTheThreePermissionsIsNeeded) {
    // After a reset, with no policy set, the three permissions count as held.
    EXPECT_TRUE(RecordingSupport::HasRecordingPermission());
    for (const char* refused : {"android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                                "android.permission.WRITE_EXTERNAL_STORAGE"}) {
        // Clears the previous pass's refusal, so that exactly one permission is missing. Without
        // it CAMERA would stay refused and the later passes would prove nothing about their own
        // name.
        Engine::Permissions::ResetForTests();
        Engine::Permissions::SetPolicy(refused, Engine::PermissionPolicy::Refused);
        EXPECT_FALSE(RecordingSupport::HasRecordingPermission()) << refused;
    }
}

TEST_F(RecordingSupportTest, AsksForTheThreeOnlyWhenOneIsMissing) {
    RecordingSupport::RequestRecordingPermissions();
    EXPECT_TRUE(Engine::Permissions::requests().empty());

    Engine::Permissions::SetPolicy("android.permission.RECORD_AUDIO",
                                   Engine::PermissionPolicy::GrantedLater);
    RecordingSupport::RequestRecordingPermissions();
    // One missing permission gives one request naming all three, in this order, because the vector
    // comparison below is ordered. The assertion also guards the index [0].
    ASSERT_EQ(Engine::Permissions::requests().size(), 1u);
    const Engine::PermissionRequest& request = Engine::Permissions::requests()[0];
    EXPECT_EQ(request.requestCode, 575757);
    EXPECT_EQ(request.names, (std::vector<std::string>{
                                 "android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                                 "android.permission.WRITE_EXTERNAL_STORAGE"}));
}

}  // namespace
}  // namespace Charadix
