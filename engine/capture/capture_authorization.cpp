/*
 * Holds one process-wide permission hook and passes each status query to it, answering Authorized
 * itself while the hook is empty.
 */
#include "engine/capture/capture_authorization.h"

namespace Engine {

namespace {

CaptureAuthorization::Hook& InstalledHook() {
    static CaptureAuthorization::Hook hook;
    return hook;
}

}  // namespace

void CaptureAuthorization::SetHook(Hook hook) {
    InstalledHook() = std::move(hook);
}

AuthorizationStatus CaptureAuthorization::Status(CaptureDevice device) {
    const Hook& hook = InstalledHook();
    return hook ? hook(device) : AuthorizationStatus::Authorized;
}

}  // namespace Engine
