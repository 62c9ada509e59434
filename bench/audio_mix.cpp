// The software mixer's cost: 32 playing sources (half 48 kHz mono, half
// 44.1 kHz stereo, so half of them are resampled) mixed into 48 kHz
// stereo. One iteration renders one second of sound; the realtime counter
// says how many times faster than real time that is (the goal: at least 100).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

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

Engine::AudioClipPtr Tone(float hz, int rate, int channels) {
    std::vector<float> s(static_cast<std::size_t>(rate) * channels);  // one second
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(i) * channels + c] =
                0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return Engine::AudioClip::FromSamples("tone", std::move(s), channels, rate);
}

void BM_Mix32SourcesOneSecond(benchmark::State& state) {
    Engine::Scene::ResetForTests();
    Engine::Time::UseManualClock();
    auto mixer = Engine::AudioMixer::CreateDefault();
    auto sound = mixer->FindMatchingGroups("Sound").at(0);
    mixer->SetFloat("soundVolume", -6);
    for (int i = 0; i < kSources; ++i) {
        auto* s = Engine::SceneObject::Create("source")->AddComponent<Engine::AudioSource>();
        s->setPlayOnAwake(false);
        s->setClip(i % 2 ? Tone(220.0f + i * 10, 44100, 2) : Tone(220.0f + i * 10, kRate, 1));
        s->setOutputAudioMixerGroup(sound);
        s->setLoop(true);
        s->Play();
    }
    Engine::AudioRenderer renderer({kRate, 2});
    std::vector<float> buffer(kBuffer * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer) {
            renderer.Render(buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    // Seconds of sound mixed per second: what the goal line reads.
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Engine::Scene::ResetForTests();
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithGoalLine(
        argc, argv, "realtime",
        "goal mixing 32 sources, times faster than real time: %.0f (goal: at least 100; %s)\n",
        [](double x) { return x >= 100; });
}
