#pragma once
// The camera and the microphone are the engine's to open only when the
// player allowed them: this ties the engine's capture authorisation to the
// platform's permission service, so the camera counts as authorised exactly
// while "android.permission.CAMERA" is granted and the microphone while
// "android.permission.RECORD_AUDIO" is. The start-up installs it once,
// before the first round; a grant or a refusal later takes effect at the
// next look, as the hook asks the service every time.

namespace Charadix {

void InstallCapturePermissions();

}  // namespace Charadix
