// The engine opens the camera and the microphone only while the platform's
// permission service grants them; the desktop's camera is a webcam or the
// test pattern, whose companion is a test tone where no microphone is.

#include "game/round/recording/recording_devices.h"

#include <gtest/gtest.h>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/microphone.h"
#include "engine/capture/sine_microphone.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/capture/webcam_texture.h"
#include "engine/os/permissions.h"

namespace Charadix {
namespace {

using Engine::CaptureAuthorization;
using Engine::CaptureDevice;

// The permission hook, the camera choice, the microphone backend and the permission policies are
// all process-wide, so TearDown puts each of them back. Otherwise a refusal or a test tone would
// reach into whichever test runs next.
class RecordingDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Permissions::ResetForTests(); }
    void TearDown() override {
        CaptureAuthorization::SetHook({});
        Engine::Cameras::UseTestPattern(false);
        Engine::Microphone::ResetForTests();
        Engine::Permissions::ResetForTests();
    }
};

// Each row refuses at most one permission and looks at both devices, so a mix-up between the two
// shows. The storage row checks that a refusal which concerns neither device leaves both open.
TEST_F(RecordingDevicesTest, EachDeviceFollowsItsOwnPermission) {
    const struct {
        const char* refused;  // null: both granted
        bool camera, microphone;
    } cases[] = {
        {nullptr, true, true},
        {"android.permission.CAMERA", false, true},
        {"android.permission.RECORD_AUDIO", true, false},
        {"android.permission.WRITE_EXTERNAL_STORAGE", true, true},
    };
    // Installed once, before any policy is set, so the rows pass only if the permission service is
    // asked again at each look.
    InstallCapturePermissions();
    for (const auto& c : cases) {
        // Clears the row before: a camera refusal carried over would spoil the RECORD_AUDIO row,
        // which expects the camera to be granted.
        Engine::Permissions::ResetForTests();
        if (c.refused) Engine::Permissions::SetPolicy(c.refused, Engine::PermissionPolicy::Refused);
        const char* what = c.refused ? c.refused : "both granted";
        EXPECT_EQ(CaptureAuthorization::IsAuthorized(CaptureDevice::Camera), c.camera) << what;
        EXPECT_EQ(CaptureAuthorization::IsAuthorized(CaptureDevice::Microphone), c.microphone) << what;
    }
}

TEST_F(RecordingDevicesTest, AGrantInTheSystemSettingsCountsAtTheNextLook) {
    Engine::Permissions::SetPolicy("android.permission.CAMERA", Engine::PermissionPolicy::Refused);
    InstallCapturePermissions();
    EXPECT_EQ(CaptureAuthorization::Status(CaptureDevice::Camera), Engine::AuthorizationStatus::Denied);
    // Nothing is installed again between the two looks, so a status remembered from the first one
    // would still read Denied here.
    Engine::Permissions::Grant("android.permission.CAMERA");
    EXPECT_EQ(CaptureAuthorization::Status(CaptureDevice::Camera),
              Engine::AuthorizationStatus::Authorized);
}

TEST_F(RecordingDevicesTest, TheCommandLineMayPutTheTestPatternInPlaceOfTheWebcams) {
    // True comes first, so the second pass also shows that installing with false switches the
    // pattern off again.
    for (bool testPattern : {true, false}) {
        InstallRecordingDevices(testPattern);
        EXPECT_EQ(Engine::Cameras::usesTestPattern(), testPattern);
        // Refusing the microphone shows that InstallRecordingDevices brings the permission check
        // along, with or without the pattern.
        Engine::Permissions::SetPolicy("android.permission.RECORD_AUDIO",
                                       Engine::PermissionPolicy::Refused);
        EXPECT_FALSE(CaptureAuthorization::IsAuthorized(CaptureDevice::Microphone));
        Engine::Permissions::ResetForTests();
    }
    // The loop ended with the pattern off, so it is switched on again before a camera is asked
    // for.
    InstallRecordingDevices(true);
    Engine::WebCamDevice device;
    ASSERT_TRUE(Engine::Cameras::FirstFrontFacing(device));
    EXPECT_EQ(device.name, Engine::TestPatternCamera::kDeviceName);
}

// Each row installs with the pattern, installs again, then installs without it, following which
// backend is in place at each step.
TEST_F(RecordingDevicesTest, TheTestPatternBringsATestToneWhereTheMachineHasNoMicrophone) {
    const struct {
        const char* what;
        std::shared_ptr<Engine::SineMicrophone> machines;  // null: no backend at all
        bool machinesHasDevices;
        bool toneInstalled;
    } cases[] = {
        {"no microphone backend", nullptr, false, true},
        {"a backend without devices", std::make_shared<Engine::SineMicrophone>(), false, true},
        {"a microphone of its own", std::make_shared<Engine::SineMicrophone>(), true, false},
    };
    for (const auto& c : cases) {
        if (c.machines) c.machines->SetPresent(c.machinesHasDevices);
        Engine::Microphone::SetBackend(c.machines);
        InstallRecordingDevices(true);
        ASSERT_NE(Engine::Microphone::backend(), nullptr) << c.what;
        EXPECT_TRUE(Engine::Microphone::present()) << c.what;
        // The machine's microphone is a SineMicrophone too, so the backends are told apart by
        // address and not by type. In the first row machines is null, so any backend found must be
        // the tone.
        EXPECT_EQ(Engine::Microphone::backend() != c.machines.get(), c.toneInstalled) << c.what;
        // Installing again keeps what is there.
        Engine::MicrophoneBackend* installed = Engine::Microphone::backend();
        InstallRecordingDevices(true);
        EXPECT_EQ(Engine::Microphone::backend(), installed) << c.what;
        // The tone, a sound like any microphone's, recorded from once authorised.
        if (c.toneInstalled) {
            auto clip = Engine::Microphone::Start("", true, 1, 48000);
            ASSERT_NE(clip, nullptr) << c.what;
            Engine::Microphone::End("");
        }
        // Without the test pattern the tone goes; the machine's own stays.
        InstallRecordingDevices(false);
        // Once the tone has replaced a backend without devices, that backend isn't put back: the
        // second row ends with none, just like the first. Only the third row still has the
        // machine's own.
        EXPECT_EQ(Engine::Microphone::backend(), c.toneInstalled ? nullptr : c.machines.get()) << c.what;
        Engine::Microphone::SetBackend(nullptr);
    }
}

}  // namespace
}  // namespace Charadix
