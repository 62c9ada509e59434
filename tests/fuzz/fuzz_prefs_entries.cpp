// The preferences entry reader: the input is the file after its "CHXPREFS"
// mark and before its checksum, which is computed here, so every input
// reaches the entries instead of stopping at a checksum mismatch. Opening
// must not crash, and what was loaded must save and load back the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/encoding.h"
#include "engine/system/player_prefs.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
const std::filesystem::path& Folder() {
    static const FuzzSupport::ScratchFolder folder("prefs-entries");
    return folder.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string file = "CHXPREFS";
    file.append(reinterpret_cast<const char*>(data), size);
    const auto digest = Engine::Md5(file);
    file.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    {
        std::ofstream out(folder / Engine::PreferencesStore::FileName, std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    Engine::PreferencesStore store(folder.string());
    const std::string a = store.GetString("a");
    const int b = store.GetInt("b");
    store.SetString("fuzz", "x");
    if (store.Save()) {
        Engine::PreferencesStore again(folder.string());
        if (again.GetString("fuzz") != "x" || again.GetString("a") != a || again.GetInt("b") != b)
            std::abort();
    }
    return 0;
}
