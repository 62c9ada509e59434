#pragma once
// What the recorder records from, set up once by the start-up before the
// first round.
//
// The camera and the microphone are the engine's to open only when the
// player allowed them: InstallCapturePermissions ties the engine's capture
// authorisation to the platform's permission service, so the camera counts
// as authorised exactly while "android.permission.CAMERA" is granted and
// the microphone while "android.permission.RECORD_AUDIO" is. A grant or a
// refusal later takes effect at the next look, as the hook asks the service
// every time.
//
// On a desktop the camera is the first webcam (V4L2), or the test-pattern
// camera when the command line asks for it (kFakeCameraFlag). The test
// pattern's companion is a test tone standing in for a microphone where the
// machine has none (CI, a server, SDL's dummy audio driver), so that its
// videos carry a sound track as a player's do.

#include "engine/capture/webcam_texture.h"

namespace Charadix {

inline constexpr const char* kFakeCameraFlag = Engine::Cameras::kTestPatternFlag;
// The test tone: a quiet A.
inline constexpr double kTestToneHz = 440.0;
inline constexpr float kTestToneAmplitude = 0.1f;

void InstallCapturePermissions();

// The capture permissions, the cover photo's still camera (the same camera
// the recorder uses), and the test-pattern camera in place of the
// webcams when asked, with the test tone when no microphone is there (a
// later call without the test pattern takes the tone away again).
void InstallRecordingDevices(bool testPatternCamera);

}  // namespace Charadix
