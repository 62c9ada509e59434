// The cost of one stored text through the scrambling store, against the
// preferences store alone: set and read back a 32-byte key and 64-byte value.
// Prints the ratio scrambling / plain.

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

void RoundTrip(benchmark::State& state, Tavrix::IDataStore& store) {
    for (auto _ : state) {
        store.SetString(kKey, kValue);
        auto read = store.GetString(kKey, std::nullopt);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kKey.size() + kValue.size()));
}

void BM_PreferencesDataStoreSetGetString(benchmark::State& state) {
    Engine::PreferencesStore prefs(UnusedFolder());
    Tavrix::PreferencesDataStore store(prefs);
    RoundTrip(state, store);
}
BENCHMARK(BM_PreferencesDataStoreSetGetString);

void BM_ObscuredDataStoreSetGetString(benchmark::State& state) {
    Engine::PreferencesStore prefs(UnusedFolder());
    Tavrix::ObscuredDataStore store(std::make_shared<Tavrix::PreferencesDataStore>(prefs),
                                    Tavrix::ObscuredDataStoreSettings::BuiltIn());
    RoundTrip(state, store);
}
BENCHMARK(BM_ObscuredDataStoreSetGetString);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ObscuredDataStoreSetGetString", "BM_PreferencesDataStoreSetGetString",
                        "scrambling store / preferences store alone");
    benchmark::Shutdown();
    return 0;
}
