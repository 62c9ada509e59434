/*
 * Keeps one byte total for the current data folder. Bytes walks the tree when nothing is held or
 * the folder's path has changed. Changed then adjusts that total without touching the disk, and
 * Forget drops it.
 */
#include "game/content/deckloading/data_folder_usage.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/system/application.h"

namespace Charadix {

namespace fs = std::filesystem;

namespace {

struct Measured {
    std::string folder;
    std::uint64_t bytes = 0;
};

std::optional<Measured>& Held() {
    static std::optional<Measured> held;
    return held;
}

}  // namespace

std::uint64_t DataFolderUsage::Measure(const std::string& folder) {
    std::uint64_t total = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error in opening or advancing the walk ends it, and the bytes summed so far are returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        // Tested first because is_regular_file follows links and would count the target's size.
        if (it->is_symlink(entryError)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(entryError)) {
            const auto size = it->file_size(entryError);
            if (!entryError) total += size;
        }
    }
    return total;
}

std::uint64_t DataFolderUsage::Bytes() {
    const std::string folder = Engine::Application::PersistentDataPath();
    auto& held = Held();
    if (!held || held->folder != folder) held = Measured{folder, Measure(folder)};
    return held->bytes;
}

void DataFolderUsage::Changed(std::int64_t bytes) {
    auto& held = Held();
    if (!held) return;  // measured afresh when next asked
    // Stops at zero: with 100 held, -150 gives 0 instead of wrapping to a huge unsigned value.
    if (bytes < 0 && static_cast<std::uint64_t>(-bytes) > held->bytes)
        held->bytes = 0;
    else
        held->bytes = static_cast<std::uint64_t>(static_cast<std::int64_t>(held->bytes) + bytes);
}

void DataFolderUsage::Forget() {
    Held().reset();
}

}  // namespace Charadix
