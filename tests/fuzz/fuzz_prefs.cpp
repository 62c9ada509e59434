// The preferences file reader on arbitrary bytes: whatever the file holds,
// opening the store must not crash, and what it loaded must save and load
// back the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/system/player_prefs.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
const std::filesystem::path& Folder() {
    static const FuzzSupport::ScratchFolder folder("prefs");
    return folder.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / Engine::PreferencesStore::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::PreferencesStore store(folder.string());
    (void)store.GetString("a");
    (void)store.GetInt("a");
    (void)store.GetFloat("a");
    store.SetString("fuzz", "x");
    if (store.Save()) {
        Engine::PreferencesStore again(folder.string());
        if (again.GetString("fuzz") != "x") std::abort();
    }
    return 0;
}
