#pragma once
// The sample content's sounds, synthesised: the round's sounds a deck may
// replace (named as the deck folders name them, "Correct Chime A", "321",
// ...) and the menu's music and effects, encoded as MP3 with LAME. The
// samples come from arithmetic alone and the encoder is deterministic, so
// the same name always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Charadix::SampleContent {

inline constexpr int kSoundRate = 22050;

// The round's sounds, by the file names a deck's folder gives them.
const std::vector<std::string>& RoundSoundNames();
// Every name Synthesize knows: the round's sounds, "menu-music", "surprise"
// and "appear".
bool IsKnownSound(const std::string& name);

// Mono samples at kSoundRate, -1 to 1; empty for an unknown name.
std::vector<float> Synthesize(const std::string& name);

// MP3 (mono, 64 kbit/s constant rate, no tags) of the samples.
std::vector<std::uint8_t> EncodeMp3(const std::vector<float>& samples);

}  // namespace Charadix::SampleContent
