// The cost of one stored text through the scrambling store, against the
// preferences store alone: set and read back a 32-byte key and 64-byte value.
// Goal: the scrambling store within 4x of the plain one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/system/player_prefs.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"

namespace {

const std::string kKey(32, 'K');
const std::string kValue = std::string(60, 'v') + "1234";

// Never saved, so the folder is never created.
std::string UnusedFolder() {
    return (std::filesystem::temp_directory_path() /
            ("charadix-bench-data-store-" + std::to_string(getpid())))
        .string();
}

void SetGet(Tavrix::IDataStore& store) {
    store.SetString(kKey, kValue);
    auto read = store.GetString(kKey, std::nullopt);
    benchmark::DoNotOptimize(read);
}

// Both stores write into preferences of their own, in alternating blocks.
void BM_ObscuredVsPreferencesSetGetString(benchmark::State& state) {
    Engine::PreferencesStore plainPrefs(UnusedFolder());
    Tavrix::PreferencesDataStore plain(plainPrefs);
    Engine::PreferencesStore scrambledPrefs(UnusedFolder());
    Tavrix::ObscuredDataStore scrambled(
        std::make_shared<Tavrix::PreferencesDataStore>(scrambledPrefs),
        Tavrix::ObscuredDataStoreSettings::BuiltIn());
    BenchSupport::TimePaired(
        state, 64, [&] { SetGet(plain); }, [&] { SetGet(scrambled); });
}
BENCHMARK(BM_ObscuredVsPreferencesSetGetString);
const bool kObscured = BenchSupport::Paired(
    "BM_ObscuredVsPreferencesSetGetString",
    {"scrambling store / preferences store alone, per SetString + GetString", 4});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
