/*
 * Works out the movies folder in order of preference: the folder set by hand, the remembered XDG
 * answer, then a fresh query of xdg-user-dir. All calls share one state behind a mutex, which is
 * released while the external program runs. The folder is created when it differs from the one
 * last made, so changing the override leads to a new creation.
 */
#include "engine/os/storage_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/process.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

struct State {
    // Guards the three strings below; none is touched without it.
    std::mutex mutex;
    std::string overridden;
    std::optional<std::string> resolved;  // the XDG answer, asked once
    std::string made;                     // the folder already made
};
State& S() {
    static State state;
    return state;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "";
}

}  // namespace

std::string StoragePaths::XdgVideosFolder(const std::string& output, const std::string& home) {
    // Without a newline find gives npos and substr keeps the whole text.
    std::string line = output.substr(0, output.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const bool control = std::any_of(line.begin(), line.end(), [](char c) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
        // and a folder with an accented name would count as holding control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // Trailing slashes go first because lexically_normal keeps them: "/home/ann/" and "/home/ann"
    // would otherwise differ. A lone "/" stays.
    auto same = [](std::string a, std::string b) {
        while (a.size() > 1 && a.back() == '/') a.pop_back();
        while (b.size() > 1 && b.back() == '/') b.pop_back();
        return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    };
    if (!line.empty() && line.front() == '/' && !control && !same(line, home)) return line;
    if (home.empty()) return {};
    return (fs::path(home) / "Videos").string();
}

std::string StoragePaths::PersistentDataFolder() {
    return Application::PersistentDataPath();
}

std::string StoragePaths::MoviesFolder() {
    std::string folder;
    {
        std::lock_guard lock(S().mutex);
        folder = S().overridden;
        if (folder.empty() && S().resolved) folder = *S().resolved;
    }
    if (folder.empty()) {
        const ProcessResult answer = Process::Run({"xdg-user-dir", "VIDEOS"}, 2000, 4096);
        folder = XdgVideosFolder(answer.started && answer.exitCode == 0 ? answer.output : "",
                                 Home());
        // Without a home, a folder inside our own private data folder rather
        // than one in a temporary folder that others could prepare.
        if (folder.empty()) folder = (fs::path(Application::PersistentDataPath()) / "Videos").string();
        std::lock_guard lock(S().mutex);
        // Kept even if an override is set later, so clearing the override needs no second query.
        S().resolved = folder;
    }
    std::lock_guard lock(S().mutex);
    if (S().made != folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        // When creation fails, the short circuit leaves its error untouched for the message. The
        // folder is then not recorded in made, so the next call tries again.
        if (error || !fs::is_directory(folder, error))
            Debug::LogError("Can't create the movies folder '" + folder + "'" +
                            (error ? ": " + error.message() : ""));
        else
            S().made = folder;
    }
    return folder;
}

void StoragePaths::SetMoviesFolder(const std::string& path) {
    if (!path.empty() && path.front() != '/') {
        Debug::LogWarning("The movies folder must be an absolute path; '" + path +
                          "' is not used.");
        return;
    }
    std::lock_guard lock(S().mutex);
    S().overridden = path;
}

void StoragePaths::ApplySettings(const SettingLookup& settings) {
    // Without a value the current override stays; an empty value clears it.
    if (auto folder = settings("movies-folder")) SetMoviesFolder(*folder);
}

void StoragePaths::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().overridden.clear();
    S().resolved.reset();
    S().made.clear();
}

}  // namespace Engine
