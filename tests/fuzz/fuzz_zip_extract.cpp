// The safe zip extractor on arbitrary bytes: no crash, and whatever the
// archive says, every file written stays inside the new folder, which is
// removed again when extraction fails. The deck loading's form, its cover
// written first and each file heard once it is whole, holds the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/net/archive/zip_archive.h"

namespace {
const std::filesystem::path& Parent() {
    static const std::filesystem::path folder = [] {
        Engine::Debug::SetConsoleEcho(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "charadix-fuzz-zip-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path& parent = Parent();
    fs::remove_all(parent);
    fs::create_directories(parent);
    Engine::ZipExtractLimits limits;
    limits.maxEntries = 64;
    limits.maxTotalBytes = 1u << 20;
    std::set<std::string> heard;
    const auto onWritten = [&](const std::string& folder, const std::string& name) {
        // Told once per file, of a whole regular file inside the new folder.
        if (!heard.insert(name).second) std::abort();
        const fs::path file = fs::path(folder) / name;
        const auto rel = fs::relative(file, parent);
        if (rel.empty() || *rel.begin() == "..") std::abort();
        if (!fs::is_regular_file(fs::symlink_status(file))) std::abort();
    };
    // Every other input asks for the cover first, as a downloaded deck does.
    const bool coverFirst = (size & 1) != 0;
    const auto r = coverFirst ? Engine::ExtractZipToNewFolder({data, size}, parent.string(), limits,
                                                              onWritten, "Cover.png")
                              : Engine::ExtractZipToNewFolder({data, size}, parent.string(), limits);
    std::size_t inside = 0;
    for (const auto& e : fs::recursive_directory_iterator(parent)) {
        if (e.is_symlink()) std::abort();
        const auto rel = fs::relative(e.path(), parent);
        if (rel.empty() || *rel.begin() == "..") std::abort();
        if (!r.ok) std::abort();  // a failed extraction leaves nothing behind
        ++inside;
    }
    if (r.ok && inside == 0) std::abort();  // the new folder itself is there
    {
        // The archive reader on the same bytes.
        if (auto zip = Engine::ZipArchive::Open(Engine::Bytes(data, data + size))) {
            Engine::Bytes out;
            for (const auto& e : zip->entries()) (void)zip->ReadEntry(e, out, 1u << 20);
        }
    }
    return 0;
}
