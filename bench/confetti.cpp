// 2,000 confetti particles: a sampled box of falling, turning flakes in
// five colours, seen through an orthographic camera. One frame = the
// engine's frame (the simulation step) and the scene's draw list (one quad
// a particle, facing the camera), as the frame loop builds it; the render
// device is timed apart. Goal: the frame and its draw list within 1 ms.

#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/ratio_reporter.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sdl/render_device.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"

namespace {

using namespace Engine;

// CPU time of the whole process, summed over its threads, so time spent asleep is left out. Only
// differences between two readings are used.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_Confetti2000(benchmark::State& state) {
    Scene::ResetForTests();
    Time::UseManualClock();
    Screen::SetResolution(720, 1280);
    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(8);
    camera->transform()->setPosition({0, 0, -10});
    SceneObject* o = SceneObject::Create("confetti");
    o->transform()->setPosition({0, 0, 0});
    auto* system = o->AddComponent<ParticleSystem>();
    auto& main = system->main();
    main.sampleBounds = true;
    // Start speed and gravity are both zero, which leaves the fall to the velocity over lifetime
    // set below, between -0.2 and -0.05 in y.
    main.startSpeed = MinMaxCurve(0.0f);
    main.startSize = MinMaxCurve(0.15f, 0.3f);
    main.startLifetime = MinMaxCurve(1e6f);  // they stay for the whole run
    main.gravityModifier = MinMaxCurve(0.0f);
    main.startRotation = MinMaxCurve(0.0f, 3.1f);
    main.startColorChoices = {Color(1, 0.6f, 0.2f, 1), Color(0.3f, 0.7f, 1, 1),
                              Color(0.4f, 0.8f, 0.5f, 1), Color(0.9f, 0.35f, 0.4f, 1),
                              Color(0.95f, 0.95f, 0.97f, 1)};
    main.maxParticles = 2000;
    system->shape().shapeType = ParticleSystemShapeType::Box;
    // The box has the screen's proportions: 9 / 16 = 720 / 1280.
    system->shape().box = {9, 16, 1};
    // Emission is off, so the particles come from the single Emit below, whose count matches
    // maxParticles.
    system->emission().enabled = false;
    system->velocityOverLifetime().enabled = true;
    system->velocityOverLifetime().y = MinMaxCurve(-0.2f, -0.05f);
    system->rotationOverLifetime().enabled = true;
    system->rotationOverLifetime().separateAxes = true;
    system->rotationOverLifetime().x = MinMaxCurve(2.0f, 6.0f);
    system->rotationOverLifetime().z = MinMaxCurve(-2.0f, 2.0f);
    o->AddComponent<ParticleSystemRenderer>()->setAspect(0.6f);
    system->Play();
    system->Emit(2000);
    // The device and the list are made once, outside the loop, so their creation is in neither
    // sum.
    auto device = RenderDevice::CreateHeadless(720, 1280);
    DrawList list;
    double engine = 0, drawing = 0;
    for (auto _ : state) {
        // Three readings bound two spans, with c1 ending one and starting the other: readings of
        // 10.0, 10.8 and 12.8 ms add 0.8 ms to the engine and 2 ms to the drawing.
        double c0 = CpuSeconds();
        FrameDriver::Step(1.0f / 60);
        SceneRenderer::BuildDrawList(list);
        double c1 = CpuSeconds();
        device->BeginFrame(Color(0, 0, 0, 1));
        device->Draw(list);
        double c2 = CpuSeconds();
        engine += c1 - c0;
        drawing += c2 - c1;
    }
    const double frames = double(state.iterations());
    state.counters["particles"] = system->particleCount();
    // A quad is two triangles of three indices, so 12000 indices make 2000 quads. This counts the
    // last frame's list.
    state.counters["quads"] = double(list.indices.size() / 6);
    // Seconds summed over the run become milliseconds a frame: 0.5 s over 1000 frames is 0.5 ms.
    // The goal line in main finds this counter by its name, so the two strings must stay equal.
    state.counters["engine_cpu_ms_per_frame"] = engine * 1000.0 / frames;
    state.counters["device_and_sdl_cpu_ms_per_frame"] = drawing * 1000.0 / frames;
    Scene::ResetForTests();
}
// Wall time sets the number of iterations; the CPU figures come from the counters.
BENCHMARK(BM_Confetti2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithGoalLine(
        argc, argv, "engine_cpu_ms_per_frame",
        "goal engine CPU per frame of 2,000 confetti particles, simulated and drawn into the "
        "list: %.3f ms (goal: at most 1 ms; %s)\n",
        [](double x) { return x <= 1.0; });
}
