#pragma once
// The MP3 files made by tests/engine/media/fixtures/make-fixtures: 440 Hz
// sines at half scale (a second channel at a quarter). Tests run from the
// source tree.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/files.h"

namespace Mp3Fixtures {

struct Fixture {
    const char* file;
    int channels, rate, frames;
};

inline constexpr Fixture kMono{"sine440-mono-22050.mp3", 1, 22050, 11025};
inline constexpr Fixture kStereo{"sine440-stereo-44100.mp3", 2, 44100, 11025};

inline std::string Path(const Fixture& f) {
    return std::string("tests/engine/media/fixtures/") + f.file;
}

inline std::vector<std::uint8_t> Bytes(const Fixture& f) {
    return Engine::File::ReadAllBytes(Path(f));
}

}  // namespace Mp3Fixtures
