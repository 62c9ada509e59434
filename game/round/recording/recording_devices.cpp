/*
 * Decides what the engine captures from and when it may do so. The permission hook answers
 * authorisation questions from the permission service, while the install call picks webcam or test
 * pattern, sets up the still camera and then settles the test tone. Calling it again with the
 * other choice works because a weak reference in a function-local static remembers the tone
 * between calls.
 */
#include "game/round/recording/recording_devices.h"

#include <memory>

#include "engine/capture/capture_authorization.h"
#include "engine/capture/microphone.h"
#include "engine/capture/sine_microphone.h"
#include "engine/os/permissions.h"
#include "game/round/recording/recording_support.h"
#include "game/round/recording/still_camera.h"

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

namespace {

// The tone this installed, while it is the microphone.
std::weak_ptr<Engine::MicrophoneBackend>& InstalledTone() {
    static std::weak_ptr<Engine::MicrophoneBackend> tone;
    return tone;
}

}  // namespace

void InstallRecordingDevices(bool testPatternCamera) {
    Engine::Cameras::UseTestPattern(testPatternCamera);
    InstallCapturePermissions();
    StillCamera::Install();
    const std::shared_ptr<Engine::MicrophoneBackend> tone = InstalledTone().lock();
    // Compared by address with the current backend, so a backend that other code has set since is
    // not mistaken for the tone and cleared below.
    const bool toneInstalled = tone && tone.get() == Engine::Microphone::backend();
    if (testPatternCamera && !toneInstalled && !Engine::Microphone::present()) {
        auto installed = std::make_shared<Engine::SineMicrophone>(kTestToneHz, kTestToneAmplitude,
                                                                  false);
        Engine::Microphone::SetBackend(installed);
        // Kept weakly, so this record alone does not keep a replaced tone alive.
        InstalledTone() = installed;
    } else if (!testPatternCamera && toneInstalled) {
        Engine::Microphone::SetBackend(nullptr);
        InstalledTone().reset();
    }
}

}  // namespace Charadix
