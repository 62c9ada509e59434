// Log file throughput: lines per second written from 4 threads through the
// engine's threaded log event, until they are flushed to the file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "framework/services/io/log_to_file.h"

namespace {

// Each iteration starts four threads that each log 25,000 error lines, joins them and synchronizes
// the log, so thread creation and the flush are timed along with 100,000 lines.
void BM_LogFile_4Threads(benchmark::State& state) {
    Engine::Debug::SetConsoleEcho(false);
    // mkdtemp overwrites the X's in place and returns this same buffer, so it must be a writable
    // array that outlives `dir`.
    char pattern[] = "/tmp/charadix-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 25000;
    {
        // Scoped to the inner block so that the log is destroyed before remove_all deletes its
        // folder.
        Tavrix::LogToFile log(Tavrix::LogMaskUtility::ErrorLogs, dir);
        const std::string text =
            "Download of 'deck_42.zip' failed: HTTP 503 \"Service Unavailable\", retry 2 of 3";
        for (auto _ : state) {
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&] {
                    for (int i = 0; i < kLinesPerThread; ++i)
                        Engine::Debug::LogMessage(Engine::LogType::Error, text, std::string(),
                                                  nullptr);
                });
            // Joining first means every LogMessage call has returned before Synchronize runs.
            for (auto& th : threads) th.join();
            log.Synchronize();
        }
        state.SetItemsProcessed(state.iterations() * kThreads * kLinesPerThread);
        state.counters["lines/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kThreads * kLinesPerThread,
                               benchmark::Counter::kIsRate);
    }
    std::filesystem::remove_all(dir);
}
// Real time, because the main thread's CPU time would leave out the logging threads; the rate
// counter divides by it too.
BENCHMARK(BM_LogFile_4Threads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
