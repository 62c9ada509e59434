// Rendering the sample screen with a 500-row scroll list headless (software
// renderer, 360x640): one frame = engine frame, canvas layout, draw list,
// drawing. The list scrolls a little every frame, so the visible rows change
// while their text stays shaped in the cache. Reports frames per second
// (real time), texture uploads per frame, and CPU milliseconds per frame in
// two parts: the engine's own work (frame, canvas layout, draw list) and the
// render device's (turning the list into SDL geometry, and SDL's software
// rasteriser filling the pixels). Goal: the engine's own part within 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/demo/sample_screen.h"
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
    double engine = 0, drawing = 0;
    int uploads0 = device->textureUploads();
    Engine::DrawList list;
    for (auto _ : state) {
        double c0 = CpuSeconds();
        float offset = float(frame++ % 2000) * 3.0f;
        screen.listContent->setPosition(start + Engine::Vector3(0, offset, 0));
        Engine::FrameDriver::Step(1.0f / 60.0f);
        Engine::Canvas::ForceUpdateCanvases();
        Engine::Canvas::BuildDrawList(list);
        double c1 = CpuSeconds();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        device->Draw(list);
        device->Present();
        double c2 = CpuSeconds();
        engine += c1 - c0;
        drawing += c2 - c1;
    }
    const double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["engine_cpu_ms_per_frame"] = engine * 1000.0 / frames;
    state.counters["device_and_sdl_cpu_ms_per_frame"] = drawing * 1000.0 / frames;
    state.counters["uploads_per_frame"] = double(device->textureUploads() - uploads0) / frames;
    state.counters["commands_per_frame"] = double(list.commands.size());
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_RenderScrollList500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithGoalLine(
        argc, argv, "engine_cpu_ms_per_frame",
        "goal engine CPU per frame, 500-row list, apart from the device and SDL: %.2f ms "
        "(goal: at most 1 ms; %s)\n",
        [](double x) { return x <= 1.0; });
}
