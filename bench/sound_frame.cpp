// The sound manager's per-frame work once its sounds play: the late-update
// pass over eight looping sounds, against raising the same event to eight
// empty handlers. Goals: no allocation per frame ("allocs/iter" reads 0)
// and the pass within 4x of the bare event.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene.h"
#include "framework/sound/sound_manager.h"

namespace {

using namespace Tavrix::SFX;

constexpr int kSounds = 8;

struct Empty {
    void Step() { benchmark::ClobberMemory(); }
};

// In alternating blocks of one loop: the manager's late-update event over
// eight looping sounds against the same event raised to eight empty handlers.
void BM_SoundLateUpdate(benchmark::State& state) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("Sound");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<SoundManager>();
    auto list = std::make_shared<SoundList>();
    auto entry = std::make_shared<SoundListEntry>();
    entry->id = "Bench/Loop";
    entry->sounds = {
        Engine::AudioClip::FromSamples("a", std::vector<float>(48000, 0.1f), 1, 48000),
        Engine::AudioClip::FromSamples("b", std::vector<float>(48000, 0.1f), 1, 48000)};
    list->sounds = {entry};
    manager->soundList = list;
    holder->SetActive(true);
    std::vector<PlayedSoundPtr> playing;
    for (int i = 0; i < kSounds; ++i) playing.push_back(manager->PlaySound("Bench/Loop", true));

    Engine::CallbackList<> event;
    std::vector<Empty> receivers(kSounds);
    for (auto& r : receivers) event.Add(Engine::Delegate<void()>(&r, &Empty::Step));

    manager->onLateUpdate.Raise();  // warm
    const long long before = BenchSupport::allocations.load();
    BenchSupport::TimePaired(
        state, 64, [&] { event.Raise(); }, [&] { manager->onLateUpdate.Raise(); });
    BenchSupport::ReportAllocations(state, before);
    for (auto& p : playing) p->Stop();
    Engine::Object::DestroyImmediate(holder);
}
BENCHMARK(BM_SoundLateUpdate);
const bool kPass =
    BenchSupport::Paired("BM_SoundLateUpdate", {"sound late update / bare event", 4});

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunWithRatios(argc, argv);
}
