/*
 * Compares the device's API level with the minimum, and runs both the permission check and the
 * request from one list of names, so the two cannot drift apart.
 */
#include "game/round/recording/recording_support.h"

#include "engine/device/device_info.h"
#include "engine/os/permissions.h"

namespace Charadix {

const std::vector<std::string>& RecordingSupport::PermissionNames() {
    static const std::vector<std::string> names{kCameraPermission, kMicrophonePermission,
                                                kStoragePermission};
    return names;
}

bool RecordingSupport::IsRecordingSupported() {
    return Engine::DeviceInfo::androidSdkLevel() >= MinAndroidSDK;
}

bool RecordingSupport::HasRecordingPermission() {
    for (const std::string& name : PermissionNames())
        if (!Engine::Permissions::HasPermission(name)) return false;
    return true;
}

void RecordingSupport::RequestRecordingPermissions() {
    // With everything granted no request goes out, so no answer follows; otherwise the whole list
    // is sent, including names already granted.
    if (HasRecordingPermission()) return;
    Engine::Permissions::Request(PermissionNames(), kPermissionRequestCode);
}

}  // namespace Charadix
