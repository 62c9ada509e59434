#pragma once
// Whether this device can record a round, whether the player has allowed
// it, and the request for the permissions. Recording needs the mobile
// system's API level 24 or later, and the camera, the microphone and the
// shared storage (asked for in that order, with one request code, so the
// permission screens can tell their answer from others).

#include <string>
#include <vector>

namespace Charadix {

class RecordingSupport {
  public:
    RecordingSupport() = delete;

    static constexpr int MinAndroidSDK = 24;
    static constexpr const char* MinIOSVersion = "13.0";
    static constexpr int kPermissionRequestCode = 575757;
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";
    static constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    // The device's API level is above 23.
    static bool IsRecordingSupported();
    // The camera, microphone and storage permissions are all granted.
    static bool HasRecordingPermission();
    // Asks for the three when one is missing; the answer comes through the
    // platform's permission answers.
    static void RequestRecordingPermissions();

    // The three names, in the order they are tested and asked for.
    static const std::vector<std::string>& PermissionNames();
};

}  // namespace Charadix
