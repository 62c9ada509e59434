/*
 * Routes one share call either to an installed handler or to the file manager, after checking that
 * the path names a regular file.
 */
#include "engine/os/share.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/system/process.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {
Share::Handler& CurrentHandler() {
    static Share::Handler handler;
    return handler;
}
}  // namespace

bool Share::ShareFile(const std::string& path, const std::string& subject) {
    std::error_code error;
    const fs::path file = fs::absolute(path, error);
    // Checked before the handler runs, so a handler gets only an absolute path to an existing
    // regular file. An empty path is refused by itself, whatever fs::absolute makes of it.
    if (path.empty() || error || !fs::is_regular_file(file, error)) {
        Debug::LogWarning("Share: there is no file to share at '" + path + "'.");
        return false;
    }
    // With a handler, success means only that it was called.
    if (CurrentHandler()) {
        CurrentHandler()(file.string(), subject);
        return true;
    }
    Debug::Log("Share '" + file.filename().string() + "': " + subject);
    if (!Process::Start({"xdg-open", file.parent_path().string()})) {
        Debug::LogWarning("Share: the file manager could not be started (xdg-open).");
        return false;
    }
    return true;
}

void Share::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

void Share::ResetForTests() {
    CurrentHandler() = nullptr;
}

}  // namespace Engine
