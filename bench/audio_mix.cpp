// The software mixer's cost: 32 playing sources (half 48 kHz mono, half
// 44.1 kHz stereo, so half of them are resampled) mixed into 48 kHz
// stereo. One iteration renders one second of sound, paired on the
// process's CPU time with copying the same seconds of the same samples
// unmixed. The realtime counter says how many times faster than real time
// the mix is by its CPU time (the goal: at least 100); the ratio says what
// the mixing costs over touching its samples.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/baselines/audio_mix.h"
#include "bench/ratio_reporter.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace {

constexpr int kSources = 32;
constexpr int kRate = 48000;
constexpr int kBuffer = 1024;  // frames per render call, as a device would ask

// One second of a tone, interleaved.
std::vector<float> Tone(float hz, int rate, int channels) {
    std::vector<float> s(static_cast<std::size_t>(rate) * channels);
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(i) * channels + c] =
                0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return s;
}

void BM_Mix32SourcesOneSecond(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    auto mixer = Engine::AudioMixer::CreateDefault();
    auto sound = mixer->FindMatchingGroups("Sound").at(0);
    mixer->SetFloat("soundVolume", -6);
    std::vector<MixBaselines::PlainSource> plain;
    for (int i = 0; i < kSources; ++i) {
        const int rate = i % 2 ? 44100 : kRate, channels = i % 2 ? 2 : 1;
        plain.push_back({Tone(220.0f + i * 10, rate, channels), channels, rate, 0});
        auto* s = Engine::SceneObject::Create("source")->AddComponent<Engine::AudioSource>();
        s->setPlayOnAwake(false);
        s->setClip(Engine::AudioClip::FromSamples("tone", plain.back().samples, channels, rate));
        s->setOutputAudioMixerGroup(sound);
        s->setLoop(true);
        s->Play();
    }
    Engine::AudioRenderer renderer({kRate, 2});
    std::vector<float> buffer(kBuffer * 2), copied(kBuffer * 2);
    BenchSupport::PairedOptions options;
    options.clock = BenchSupport::PairedClock::ProcessCpu;
    BenchSupport::TimePaired(
        state, 1,
        [&] {
            MixBaselines::CopyUnmixed(plain, kRate, kBuffer, kRate, copied);
            benchmark::DoNotOptimize(copied.data());
        },
        [&] {
            for (int done = 0; done < kRate; done += kBuffer) {
                renderer.Render(buffer);
                benchmark::DoNotOptimize(buffer.data());
            }
        },
        options);
    // Seconds of sound mixed per CPU second: what the goal line reads.
    const double mixNs = state.counters["subject_ns"];
    state.counters["realtime"] = mixNs > 0 ? 1e9 / mixNs : 0;
    state.counters["mix_cpu_ms"] = mixNs / 1e6;
    state.counters["copy_cpu_ms"] = state.counters["baseline_ns"] / 1e6;
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond);
const bool kMix = BenchSupport::Paired(
    "BM_Mix32SourcesOneSecond",
    {"mixing 32 sources / copying the same samples unmixed, CPU time (no goal)", 0});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatiosAndGoals(
        argc, argv,
        {{"BM_Mix32SourcesOneSecond", "realtime",
          "goal mixing 32 sources, times faster than real time by CPU time: %.0f (goal: at least "
          "100; %s)\n",
          [](double x) { return x >= 100; }}});
}
