#pragma once
// What the running application knows about itself and its device: its
// folders, names and version, the platform it runs on, the network state
// and the processor count. The folders, the platform, the reachability and
// the debug flag can be set, for tests and for a second install side by
// side; setting an empty path restores the default.

#include <string>

#include "engine/core/delegate.h"

namespace Engine {

// The engine's running-platform identifiers. This desktop build reports
// LinuxPlayer, which the framework's platform query counts as a standalone
// player; the others exist so that code can be tested for every platform.
enum class RuntimePlatform : int {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    WSAPlayerX86 = 18,
    WSAPlayerX64 = 19,
    WSAPlayerARM = 20,
    PS4 = 25,
    XboxOne = 27,
    tvOS = 31,
};

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// What the product is called and where its files live. The engine names no
// product: the application sets its own once, first thing in main; until
// then these neutral values hold.
struct ProductIdentity {
    std::string productName = "Application";
    std::string folderName = "application";  // under the XDG data and cache folders
    std::string bundleIdentifier = "local.application";
    std::string version = "0.0.0";
    std::string sourceContentFolder;  // the source tree's content/, for runs from a build tree
    // The application's own link scheme ("name" of "name://..."): its links
    // open the application; empty for none.
    std::string urlScheme;
};

// The screen's sleep timeout: seconds, or one of these.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Application {
  public:
    Application() = delete;

    static void SetProductIdentity(ProductIdentity identity);
    [[nodiscard]] static ProductIdentity Identity();

    // Where the application keeps its data between runs:
    // $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>. Created when
    // first asked for, for this user alone (a failure is logged; the path is
    // returned anyway). With no home it is <folder>-<uid>/<folder> in the
    // temporary folder, which must be this user's private folder, else
    // UnauthorizedAccessException.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // Scratch files the system may remove: $XDG_CACHE_HOME/<folder>, else
    // ~/.cache/<folder>. Created when first asked for.
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(const std::string& path);

    // The read-only files shipped with the application: the first existing
    // of content/ next to the executable, share/<folder>/content beside its
    // bin folder, and the source tree's content/ when the identity names one.
    static std::string PackagedAssetsPath();
    static void SetPackagedAssetsPath(const std::string& path);

    [[nodiscard]] static std::string ProductName();
    [[nodiscard]] static std::string BundleIdentifier();  // reverse-domain id
    [[nodiscard]] static std::string Version();           // the build's version text

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor() { return false; }
    static bool IsPlaying() { return true; }
    static bool IsMobilePlatform();  // Android or iPhone

    // True in development builds (compiled without NDEBUG).
    static bool IsDebugBuild();
    static void SetDebugBuild(bool on);

    // Reachability as the device reports it; on the desktop a local network
    // is assumed until set otherwise. Safe from any thread.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // At least 1.
    static int ProcessorCount();

    // Opens an address with the desktop's handler for it (xdg-open, given
    // the address as one argument of its argument vector, never a shell).
    // Only these go out: https, http to this machine (127.0.0.0/8,
    // localhost, [::1]), mailto, and the identity's own scheme. Anything
    // else, and any address holding a control character (a line break
    // above all), is refused with a warning naming its scheme.
    static void OpenURL(const std::string& url);
    // Why OpenURL would refuse the address; empty when it would open it.
    static std::string UrlRefusal(const std::string& url);
    // Another opener (a test's recorder), given what passed the check; an
    // empty one restores xdg-open.
    using UrlOpener = void (*)(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    // Keep running frames while the window is minimised or hidden (off:
    // the loop waits for events then).
    static bool runInBackground();
    static void SetRunInBackground(bool on);
    // The screen's sleep timeout; NeverSleep keeps the screen saver away
    // while the window is open (SystemSetting by default).
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // The frames per second the loop aims at; 0 or less runs as fast as it
    // can (the default). Whoever drives the frames paces them by it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Sends the application to the background (the window minimises). The
    // window takes the request once per call.
    static void MoveToBack();
    static bool TakeMoveToBackRequest();

    // The system says memory runs low. The desktop has no such notice of
    // its own: NotifyLowMemory raises it (tests, the developer tools).
    static CallbackList<>& lowMemory();
    static void NotifyLowMemory();
    // Asks every cache of assets kept only for reuse to let go of what
    // nothing uses (those caches join unloadingUnusedAssets), then hands
    // freed memory back to the system.
    static void UnloadUnusedAssets();
    static CallbackList<>& unloadingUnusedAssets();

    // The application asks the frame driver to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Restores every setting above to its default.
    static void ResetForTests();
};

}  // namespace Engine
