#pragma once
// Whether the user lets the game use the camera and the microphone. The
// engine does not decide this: the platform's permission service answers
// through a hook the application installs. Without a hook both count as
// authorised, as a desktop grants device access through file permissions.

#include <functional>

namespace Engine {

enum class CaptureDevice { Camera = 0, Microphone = 1 };

// As the platforms' recording permission queries report it.
enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class CaptureAuthorization {
  public:
    CaptureAuthorization() = delete;

    using Hook = std::function<AuthorizationStatus(CaptureDevice)>;
    // An empty hook restores the default (authorised).
    static void SetHook(Hook hook);
    static AuthorizationStatus Status(CaptureDevice device);
    static bool IsAuthorized(CaptureDevice device) {
        return Status(device) == AuthorizationStatus::Authorized;
    }
};

}  // namespace Engine
