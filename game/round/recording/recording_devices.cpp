#include "game/round/recording/recording_devices.h"

#include "engine/capture/capture_authorization.h"
#include "engine/os/permissions.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

void InstallCapturePermissions() {
    Engine::CaptureAuthorization::SetHook([](Engine::CaptureDevice device) {
        const char* permission = device == Engine::CaptureDevice::Camera
                                     ? RecordingSupport::kCameraPermission
                                     : RecordingSupport::kMicrophonePermission;
        return Engine::Permissions::HasPermission(permission)
                   ? Engine::AuthorizationStatus::Authorized
                   : Engine::AuthorizationStatus::Denied;
    });
}

void InstallRecordingDevices(bool testPatternCamera) {
    Engine::Cameras::UseTestPattern(testPatternCamera);
    InstallCapturePermissions();
}

}  // namespace Charadix
