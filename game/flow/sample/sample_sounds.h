#pragma once
// The sample's sounds and music, made by code: a gentle loop for the menus,
// a livelier one for play, a click, a rising and a falling jingle.

#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_list.h"
#include "game/flow/sample/sample_names.h"

namespace Charadix::Sample {

// A list holding one clip for each of the SampleSounds ids.
Tavrix::SFX::SoundListPtr MakeSampleSoundList();

// Through the registry's sound manager; nothing when none is registered.
// Music already playing goes on.
void PlaySampleMusic(Tavrix::GameComponents& registry, SampleSounds music);
void PlaySampleSound(Tavrix::GameComponents& registry, SampleSounds sound);

}  // namespace Charadix::Sample
