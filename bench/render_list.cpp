// Rendering the sample screen with a 500-row scroll list headless (software
// renderer, 360x640): one frame = engine frame, canvas layout, draw list,
// drawing. The list scrolls a little every frame, so the visible rows change
// while their text stays shaped in the cache. Reports frames per second
// (real time), CPU milliseconds and texture uploads per frame.

#include <benchmark/benchmark.h>

#include <ctime>

#include "app/demo/sample_screen.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/system/time.h"
#include "engine/text/text_shaper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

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
    double cpu = 0;
    int uploads0 = device->textureUploads();
    Engine::DrawList list;
    for (auto _ : state) {
        double c0 = CpuSeconds();
        float offset = float(frame++ % 2000) * 3.0f;
        screen.listContent->setPosition(start + Engine::Vector3(0, offset, 0));
        Engine::FrameDriver::Step(1.0f / 60.0f);
        Engine::Canvas::ForceUpdateCanvases();
        device->BeginFrame(Engine::Color(0, 0, 0, 1));
        Engine::Canvas::BuildDrawList(list);
        device->Draw(list);
        device->Present();
        cpu += CpuSeconds() - c0;
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / double(state.iterations());
    state.counters["uploads_per_frame"] =
        double(device->textureUploads() - uploads0) / double(state.iterations());
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_RenderScrollList500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
