/*
 * Synthesises the sample's clips from sine notes at start-up cost only, with no sound files, and
 * plays them through the registry's sound manager. Each clip is stored under its enum's string
 * form.
 */
#include "game/flow/sample/sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "framework/sound/sfx_utils.h"
#include "framework/sound/sound_manager.h"
#include "game/flow/sample/sample_names.h"

namespace Charadix::Sample {

namespace {

// Samples per second, used both to compute the waves and to label the clips; if the two differed,
// pitch and length would shift.
constexpr int kRate = 22050;

// Notes one after the other (frequencies in Hz, each `seconds` long), soft
// at both ends of each note so they join without clicks.
std::vector<float> Notes(std::initializer_list<float> frequencies, float seconds, float volume) {
    const int perNote = static_cast<int>(seconds * kRate);
    // 220 samples, about 10 milliseconds, for the fade at each end of a note.
    const int edge = kRate / 100;
    std::vector<float> out;
    out.reserve(frequencies.size() * static_cast<std::size_t>(perNote));
    for (float f : frequencies) {
        for (int i = 0; i < perNote; ++i) {
            // The smallest of the three wins: the rise, full level, or the fall. A 0.05 second
            // click has 1102 samples and is at full level from sample 220 to 882. The float casts
            // keep the division from rounding down to 0.
            float envelope = std::min({1.0f, float(i) / edge, float(perNote - i) / edge});
            out.push_back(volume * envelope *
                          std::sin(2 * std::numbers::pi_v<float> * f * float(i) / kRate));
        }
    }
    return out;
}

// The samples are moved into the clip, and the id also serves as the clip's name.
Tavrix::SFX::SoundListEntryPtr Entry(SampleSounds id, std::vector<float> samples) {
    auto entry = std::make_shared<Tavrix::SFX::SoundListEntry>();
    entry->id = Tavrix::SFX::SFXUtils::EnumToString(id);
    entry->sounds.push_back(Engine::AudioClip::FromSamples(entry->id, std::move(samples), 1, kRate));
    return entry;
}

}  // namespace

Tavrix::SFX::SoundListPtr MakeSampleSoundList() {
    auto list = std::make_shared<Tavrix::SFX::SoundList>();
    list->sounds = {
        Entry(SampleSounds::MUSIC_MENU, Notes({262, 330, 392, 330}, 0.5f, 0.15f)),
        Entry(SampleSounds::MUSIC_GAMEPLAY, Notes({392, 494, 587, 494, 440, 523}, 0.25f, 0.15f)),
        Entry(SampleSounds::BUTTON_CLICK, Notes({880}, 0.05f, 0.3f)),
        Entry(SampleSounds::VICTORY_SOUND, Notes({523, 659, 784, 1047}, 0.12f, 0.3f)),
        Entry(SampleSounds::LOOSE_SOUND, Notes({392, 330, 262}, 0.2f, 0.3f)),
    };
    // Init comes after the entries are in place, so it works on the full list.
    list->Init();
    return list;
}

void PlaySampleMusic(Tavrix::GameComponents& registry, SampleSounds music) {
    if (auto* sound = registry.TryGet<Tavrix::SFX::SoundManager>()) sound->PlayMusic(music);
}

void PlaySampleSound(Tavrix::GameComponents& registry, SampleSounds id) {
    if (auto* sound = registry.TryGet<Tavrix::SFX::SoundManager>()) sound->PlaySound(id);
}

}  // namespace Charadix::Sample
