// Recording a round at 720p: the MP4 writer encoding test-pattern frames at
// 30 frames a second with stereo sound, fed as fast as its queue takes them
// (how many times faster than real time the file is made), and the cost on
// the game's thread of handing it one frame (the copy into the queue).
// "On two cores": the encoder is given two threads, and the figures in
// bench/README.md were taken with `taskset -c 0,1`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/capture/test_pattern_camera.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"
#include "engine/video/mp4_writer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kRate = 48000, kFps = 30;
constexpr int kFrames = 90;  // three seconds of video

void BM_Encode720pWithSound(benchmark::State& state) {
    Engine::Time::UseManualClock();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "charadix-bench-video";
    std::filesystem::create_directories(folder);
    std::vector<std::vector<std::uint8_t>> frames(kFps);
    for (int i = 0; i < kFps; ++i) {
        frames[std::size_t(i)].resize(std::size_t(kWidth) * kHeight * 4);
        Engine::TestPattern::Draw(frames[std::size_t(i)], kWidth, kHeight, i, double(i) / kFps);
    }
    std::vector<float> sound(std::size_t(kRate / kFps) * 2);
    for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = 0.3f * std::sin(float(i) * 0.03f);

    using Clock = std::chrono::steady_clock;
    double encodedSeconds = 0, wallSeconds = 0, commitNs = 0;
    std::int64_t commits = 0, dropped = 0;
    for (auto _ : state) {
        Engine::Mp4Writer::Options options;
        options.folder = folder.string();
        options.encoderThreads = 2;
        options.finishTimeoutSeconds = 600;
        const auto t0 = Clock::now();
        Engine::Mp4Writer writer(kWidth, kHeight, kFps, kRate, 2, 1477440, 2, 64000, options);
        for (int i = 0; i < kFrames; ++i) {
            // As fast as the queue takes them: wait for room instead of dropping.
            while (writer.framesWaiting() >= options.queueFrames)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            const std::int64_t stamp = std::int64_t(i) * 1'000'000'000 / kFps;
            const auto c0 = Clock::now();
            writer.CommitFrame(frames[std::size_t(i % kFps)], stamp);
            commitNs += std::chrono::duration<double, std::nano>(Clock::now() - c0).count();
            ++commits;
            writer.CommitSamples(sound, stamp);
        }
        auto finish = writer.FinishWriting();
        if (!finish->WaitForWorker(600)) state.SkipWithError("the writer did not finish");
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        encodedSeconds += double(kFrames) / kFps;
        dropped += writer.droppedFrames();
        Engine::FrameDriver::Step(0.0f);
        if (finish->status() != Engine::RecordingFinish::Status::Succeeded)
            state.SkipWithError("the recording failed");
        std::filesystem::remove(finish->path());
    }
    state.counters["realtime"] = wallSeconds > 0 ? encodedSeconds / wallSeconds : 0;
    state.counters["commit_ms"] = commits ? commitNs / double(commits) / 1e6 : 0;
    state.counters["dropped"] = double(dropped);
    std::filesystem::remove_all(folder);
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_Encode720pWithSound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_Encode720pWithSound", "realtime",
          "goal 720p at 30 fps with sound, times faster than real time: %.1f (goal: at least 2; %s)\n",
          [](double x) { return x >= 2; }},
         {"BM_Encode720pWithSound", "commit_ms",
          "goal handing the writer one 720p frame on the game's thread: %.3f ms (goal: at most 1; %s)\n",
          [](double x) { return x <= 1; }}});
}
