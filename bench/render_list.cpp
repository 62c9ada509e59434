// Rendering the sample screen with a 500-row scroll list headless (software
// renderer, 360x640): one frame = engine frame, canvas layout, draw list,
// drawing. The list scrolls a little every frame, so the visible rows change
// while their text stays shaped in the cache. Reports frames per second
// (real time), texture uploads per frame, and CPU milliseconds per frame in
// two parts: the engine's own work (frame, canvas layout, draw list) and the
// render device's (turning the list into SDL geometry, and SDL's software
// rasteriser filling the pixels). Goal: the engine's own part within 1 ms.
// The engine's part is paired, on the process's CPU time, with building the
// same draw list again alone, so the ratio says what the frame and the
// layout add to the list's build.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/demo/sample_screen.h"
#include "bench/baselines/render_list.h"
#include "bench/ratio_reporter.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/system/screen.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_RenderScrollList500(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    Engine::ShapingTextMetrics::Install();
    Engine::Screen::SetResolution(360, 640);
    auto device = Engine::RenderDevice::CreateHeadless(360, 640);
    Engine::SampleScreen screen = Engine::BuildSampleScreen(500);
    Engine::Vector3 start = screen.listContent->position();
    int frame = 0;
    double drawing = 0;
    int uploads0 = device->textureUploads();
    Engine::DrawList list, alone;
    BenchSupport::PairedOptions options;
    options.clock = BenchSupport::PairedClock::ProcessCpu;
    options.afterSubject = [&] {
        const double c0 = CpuSeconds();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        device->Draw(list);
        device->Present();
        drawing += CpuSeconds() - c0;
    };
    BenchSupport::TimePaired(
        state, 1, [&] { ListBaselines::BuildDrawListAlone(alone); },
        [&] {
            float offset = float(frame++ % 2000) * 3.0f;
            screen.listContent->setPosition(start + Engine::Vector3(0, offset, 0));
            Engine::FrameDriver::Step(1.0f / 60.0f);
            Engine::Canvas::ForceUpdateCanvases();
            Engine::Canvas::BuildDrawList(list);
        },
        options);
    const double frames = double(state.iterations());
    // Frames a second of the whole loop, the paired draw list built alone included.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["engine_cpu_ms_per_frame"] = state.counters["subject_ns"] / 1e6;
    state.counters["device_and_sdl_cpu_ms_per_frame"] = drawing * 1000.0 / frames;
    state.counters["uploads_per_frame"] = double(device->textureUploads() - uploads0) / frames;
    state.counters["commands_per_frame"] = double(list.commands.size());
    state.counters["draw_list_alone_cpu_ms"] = state.counters["baseline_ns"] / 1e6;
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_RenderScrollList500)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool kList = BenchSupport::Paired(
    "BM_RenderScrollList500",
    {"the list's engine frame / its draw list built alone, CPU time (no goal)", 0});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_RenderScrollList500", "engine_cpu_ms_per_frame",
          "goal engine CPU per frame, 500-row list, apart from the device and SDL: %.2f ms "
          "(goal: at most 1 ms; %s)\n",
          [](double x) { return x <= 1.0; }}});
}
