/*
 * Answers for the running application from one process-wide State behind a mutex; reachability and
 * the quit flag are separate atomics. The data and cache getters copy an override out under the
 * lock, release it, and only then work out a default from the XDG variables, HOME or a private
 * temporary folder, creating the directory on the way. OpenURL puts an address through UrlRefusal
 * before the installed opener or xdg-open gets it. The mutex is not recursive, so helpers that
 * lock it themselves, such as FolderName and Identity, must be called with it released.
 */
#include "engine/system/application.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/process.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The plain settings are read and written under the mutex. The two callback lists are handed out
// and raised without it, so a callback can use the locking getters without a deadlock.
// ResetForTests restores the fields one by one, so a new field needs a line there too.
struct State {
    std::mutex mutex;
    std::string persistent, cache, assets;       // empty: default
    Application::UrlOpener urlOpener = nullptr;  // null: the browser
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // Empty means nobody has chosen; IsDebugBuild then falls back to kDebugBuild.
    std::optional<bool> debugBuild;
    ProductIdentity identity;
    bool runInBackground = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = 0;
    bool moveToBack = false;
    CallbackList<> lowMemory, unloading;
};
// Built on first use, so a call from another file's static initialiser still finds it constructed;
// the language makes that first construction thread-safe.
State& Shared() {
    static State state;
    return state;
}

// Held as an int beside State so that reading it needs no lock.
std::atomic<int> gReachability{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
std::atomic<bool> gQuit{false};

std::string FolderName();

// With no home at all the data can't go to a shared temporary folder that
// another user could prepare: it goes to a folder of our own there, made
// for us alone, and a folder of that name that is not ours (or open to
// others) stops the start.
fs::path PrivateTemporaryBase() {
    std::error_code error;
    // With the folder name "application", user id 1000 and /tmp this is /tmp/application-1000. The
    // path getters append the folder name once more, which gives
    // /tmp/application-1000/application.
    const fs::path base =
        fs::temp_directory_path(error) / (FolderName() + "-" + std::to_string(::geteuid()));
    // An entry that already exists is no error yet, since an earlier run may have made it; the
    // check below decides whether it can be used.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
        throw IOException("No home folder, and the private folder '" + base.string() +
                          "' can't be made: " + std::strerror(errno));
    }
    struct stat info {};
    // lstat does not follow links, so a symbolic link of this name fails the directory test even
    // when it points at a proper folder. The mask 077 demands that group and others have no
    // rights: mode 0700 passes, 0750 does not.
    if (::lstat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        throw UnauthorizedAccessException("No home folder, and '" + base.string() +
                                          "' is not a private folder of this user; "
                                          "set HOME or XDG_DATA_HOME.");
    }
    return base;
}

// An XDG base folder: the variable when it holds an absolute path (the
// standard says to ignore relative ones), else the fallback under $HOME.
fs::path XdgFolder(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable);
        value && *value && fs::path(value).is_absolute()) {
        return fs::path(value);
    }
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / homeRelative;
    // Reached when HOME is unset or empty as well. This call may throw, and with it the data and
    // cache getters.
    return PrivateTemporaryBase();
}

// A folder that is made here is made for this user alone: the data in it
// (preferences, logs) is nobody else's to read or to plant files in.
std::string EnsureFolder(const fs::path& folder) {
    // File system failures are collected in this one code instead of being thrown.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        // The parents get the process's default permissions; only the last folder, made by mkdir
        // below, gets 0700.
        if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
        // EEXIST is accepted because another thread or process may make the folder between the
        // test above and this call.
        if (!error && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            error = std::error_code(errno, std::generic_category());
        // The second look at error keeps the real reason when the status call itself failed. Only
        // something else standing at the path, say a plain file, becomes not_a_directory.
        if (!error && !fs::is_directory(folder, error) && !error)
            error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        // Reported once per folder: callers ask for the path often.
        static std::mutex reportedMutex;
        // Holds the latest failing folder only: repeats of the same path stay quiet, and a
        // different path is logged and takes its place.
        static std::string reported;
        std::lock_guard lock(reportedMutex);
        if (reported != folder.string()) {
            reported = folder.string();
            Debug::LogError("Can't create folder '" + folder.string() + "': " + error.message());
        }
    }
    return folder.string();
}

// Follows the kernel's link to the running binary, so the result depends on neither the working
// directory nor argv[0]. Empty when the link can't be read.
fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

std::string FolderName() {
    std::lock_guard lock(Shared().mutex);
    return Shared().identity.folderName;
}

}  // namespace

void Application::SetProductIdentity(ProductIdentity identity) {
    std::lock_guard lock(Shared().mutex);
    Shared().identity = std::move(identity);
}

// Hands out a copy, so the caller's strings stay intact when another thread sets a new identity.
ProductIdentity Application::Identity() {
    std::lock_guard lock(Shared().mutex);
    return Shared().identity;
}

std::string Application::PersistentDataPath() {
    std::string path;
    {
        std::lock_guard lock(Shared().mutex);
        path = Shared().persistent;
    }
    // An override is used as it stands, without the folder name appended. With XDG_DATA_HOME unset
    // and HOME=/home/me, the default identity gives /home/me/.local/share/application.
    return EnsureFolder(path.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") / FolderName()
                                     : fs::path(path));
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(Shared().mutex);
    Shared().persistent = path;
}

std::string Application::TemporaryCachePath() {
    std::string path;
    {
        std::lock_guard lock(Shared().mutex);
        path = Shared().cache;
    }
    return EnsureFolder(path.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") / FolderName()
                                     : fs::path(path));
}

void Application::SetTemporaryCachePath(const std::string& path) {
    std::lock_guard lock(Shared().mutex);
    Shared().cache = path;
}

std::string Application::PackagedAssetsPath() {
    {
        std::lock_guard lock(Shared().mutex);
        if (!Shared().assets.empty()) return Shared().assets;
    }
    const ProductIdentity identity = Identity();
    const fs::path exeFolder = ExecutableFolder();
    const fs::path sourceContent = identity.sourceContentFolder;
    // The order decides. For an executable in /opt/app/bin the candidates are
    // /opt/app/bin/content, /opt/app/share/<folder name>/content and the identity's source folder,
    // and the first that is a directory wins.
    for (const fs::path& candidate :
         {exeFolder / "content",
          exeFolder.parent_path() / "share" / identity.folderName / "content", sourceContent}) {
        std::error_code error;
        if (!candidate.empty() && fs::is_directory(candidate, error)) return candidate.string();
    }
    // No candidate exists, yet a path is returned all the same, so callers must allow for a folder
    // that isn't there.
    return (sourceContent.empty() ? exeFolder / "content" : sourceContent).string();
}

void Application::SetPackagedAssetsPath(const std::string& path) {
    std::lock_guard lock(Shared().mutex);
    Shared().assets = path;
}

std::string Application::ProductName() {
    return Identity().productName;
}
std::string Application::BundleIdentifier() {
    return Identity().bundleIdentifier;
}
std::string Application::Version() {
    return Identity().version;
}

RuntimePlatform Application::Platform() {
    std::lock_guard lock(Shared().mutex);
    return Shared().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(Shared().mutex);
    Shared().platform = platform;
}

bool Application::IsMobilePlatform() {
    const RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

bool Application::IsDebugBuild() {
    std::lock_guard lock(Shared().mutex);
    return Shared().debugBuild.value_or(kDebugBuild);
}

void Application::SetDebugBuild(bool on) {
    std::lock_guard lock(Shared().mutex);
    Shared().debugBuild = on;
}

NetworkReachability Application::InternetReachability() {
    return static_cast<NetworkReachability>(gReachability.load());
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    gReachability.store(static_cast<int>(reachability));
}

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(Shared().mutex);
    Shared().urlOpener = opener;
}

namespace {

std::string Lower(std::string text) {
    // The cast is needed because tolower is undefined for negative values, which bytes above 0x7f
    // are where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host of "//host[:port]/..." after the scheme, brackets kept for IPv6.
std::string HostOf(const std::string& rest) {
    // Without "//" there is no host. UrlRefusal turns the empty result into a refusal for https
    // and http alike, so "https:example.org" does not go out.
    if (rest.rfind("//", 0) != 0) return {};
    // The position counts from the start of rest, hence the minus 2: in "//example.org:8443/a" the
    // slash is at 18 and 16 characters are taken. With no delimiter npos minus 2 is still huge,
    // and substr takes all that is left.
    std::string authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    // Colons inside the brackets belong to the address, so the cut at the port's colon must not
    // reach them: "[::1]:8080" gives "[::1]". Without a closing bracket there is no host.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]") return true;
    // 127.0.0.0/8 in dotted decimal: four numbers of at most 255, the first 127.
    int parts = 0, value = -1;
    std::string first;
    for (std::size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            // value is still -1 when no digit came, so an empty host and an empty part, as in
            // 127..1, fail here.
            if (value < 0 || value > 255) return false;
            if (parts == 0 && value != 127) return false;
            ++parts;
            value = -1;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(h[i]))) return false;
        value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
        // Tested after each digit too, so a long run of digits stops at once and value can't
        // overflow.
        if (value > 255) return false;
    }
    return parts == 4;
}

}  // namespace

// The returned text completes OpenURL's warning "OpenURL refused ...", so a new reason must read
// as a noun phrase without a full stop.
std::string Application::UrlRefusal(const std::string& url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return "an address holding a control character";
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    std::size_t colon = 0;
    // The scan gives up after 32 characters. A longer run leaves colon on a character other than
    // ':' and counts as having no scheme, which also bounds what the last message quotes.
    while (colon < url.size() && colon < 32 &&
           (std::isalnum(static_cast<unsigned char>(url[colon])) || url[colon] == '+' ||
            url[colon] == '-' || url[colon] == '.'))
        ++colon;
    if (colon == 0 || colon >= url.size() || url[colon] != ':' ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return "an address without a scheme";
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    // Both sides are lowered, so case makes no difference. The fixed schemes are tested first: an
    // identity whose own scheme is "http" still falls under the loopback rule.
    const std::string own = Lower(Identity().urlScheme);
    if (scheme == "https") return HostOf(rest).empty() ? "an https address without a host" : "";
    if (scheme == "http")
        return IsLoopbackHost(HostOf(rest)) ? "" : "an http address of another machine";
    if (scheme == "mailto") return rest.empty() ? "a mailto address without a recipient" : "";
    if (!own.empty() && scheme == own) return rest.rfind("//", 0) == 0 ? "" : "a malformed link";
    return "the scheme \"" + scheme + "\"";
}

void Application::OpenURL(const std::string& url) {
    const std::string refusal = UrlRefusal(url);
    if (!refusal.empty()) {
        Debug::LogWarning("OpenURL refused " + refusal + ".");
        return;
    }
    // Copied out so that the opener runs with the mutex free and may call back into Application.
    UrlOpener opener;
    {
        std::lock_guard lock(Shared().mutex);
        opener = Shared().urlOpener;
    }
    if (opener) {
        opener(url);
        return;
    }
    // Only a failure to start is noticed here; what xdg-open then makes of the address is not.
    if (!Process::Start({"xdg-open", url})) Debug::LogWarning("OpenURL could not start xdg-open.");
}

bool Application::runInBackground() {
    std::lock_guard lock(Shared().mutex);
    return Shared().runInBackground;
}
void Application::SetRunInBackground(bool on) {
    std::lock_guard lock(Shared().mutex);
    Shared().runInBackground = on;
}
int Application::sleepTimeout() {
    std::lock_guard lock(Shared().mutex);
    return Shared().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    std::lock_guard lock(Shared().mutex);
    Shared().sleepTimeout = timeout;
}
int Application::targetFrameRate() {
    std::lock_guard lock(Shared().mutex);
    return Shared().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(Shared().mutex);
    Shared().targetFrameRate = framesPerSecond;
}
void Application::MoveToBack() {
    std::lock_guard lock(Shared().mutex);
    Shared().moveToBack = true;
}
bool Application::TakeMoveToBackRequest() {
    std::lock_guard lock(Shared().mutex);
    // Reading and clearing under one lock gives a request to a single taker. Several MoveToBack
    // calls before that count as one.
    return std::exchange(Shared().moveToBack, false);
}

CallbackList<>& Application::lowMemory() {
    return Shared().lowMemory;
}
void Application::NotifyLowMemory() {
    Shared().lowMemory.Raise();
}
CallbackList<>& Application::unloadingUnusedAssets() {
    return Shared().unloading;
}
void Application::UnloadUnusedAssets() {
    Shared().unloading.Raise();
    // Must follow the callbacks, since only memory they have already freed can be returned; this
    // is glibc's call for it.
    malloc_trim(0);
}

int Application::ProcessorCount() {
    // The standard allows 0 here when the number can't be told.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

// Only raises a flag, which stays up until ClearQuitRequest; the frame driver has to look at
// QuitRequested.
void Application::Quit() {
    gQuit.store(true);
}
bool Application::QuitRequested() {
    return gQuit.load();
}
void Application::ClearQuitRequest() {
    gQuit.store(false);
}

void Application::ResetForTests() {
    {
        std::lock_guard lock(Shared().mutex);
        Shared().persistent.clear();
        Shared().cache.clear();
        Shared().assets.clear();
        Shared().urlOpener = nullptr;
        Shared().platform = RuntimePlatform::LinuxPlayer;
        Shared().debugBuild.reset();
        Shared().identity = ProductIdentity{};
        Shared().runInBackground = false;
        Shared().sleepTimeout = SleepTimeout::SystemSetting;
        Shared().targetFrameRate = 0;
        Shared().moveToBack = false;
        Shared().lowMemory.Clear();
        Shared().unloading.Clear();
    }
    // These two live outside State, so they are reset through their own setters once the lock is
    // gone.
    SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ClearQuitRequest();
}

}  // namespace Engine
