#pragma once
// Audio clips made from MP3 data (decoded by engine/media's Mp3Decoder).
// Input that is no readable MP3 gives null: the reason is logged as a
// warning naming the clip, and written to *error when given.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine {

// The whole stream decoded into a clip that holds its samples.
AudioClipPtr DecodeMp3Clip(std::string name, std::vector<std::uint8_t> bytes,
                           std::string* error = nullptr);

// A clip named after the file (without its extension). With stream false
// the file is decoded at once; with stream true the clip decodes as it is
// played, and every jump reopens the file and decodes up to the new
// position. The length, channels and rate come from a scan of the file.
AudioClipPtr LoadMp3Clip(const std::string& path, bool stream, std::string* error = nullptr);

}  // namespace Engine
