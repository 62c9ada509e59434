#pragma once
// What the running application knows about itself and its device: its
// folders, names and version, the platform it runs on, the network state
// and the processor count. The folders, the platform, the reachability and
// the debug flag can be set, for tests and for a second install side by
// side; setting an empty path restores the default.

#include <string>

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

    // Shows a web page in the user's browser. Only https addresses go out
    // (anything else is refused with a warning); the desktop hands the
    // address to xdg-open as one argument, never through a shell.
    static void OpenURL(const std::string& url);
    // Another opener (a test's recorder); an empty one restores the browser.
    using UrlOpener = void (*)(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    // The application asks the frame driver to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // Restores every setting above to its default.
    static void ResetForTests();
};

}  // namespace Engine
