#pragma once
// A deck's replacement sounds: MP3 files streamed from the deck's folder.

#include <string>

#include "engine/audio/audio_clip.h"

namespace Charadix {

class Mp3Loader {
  public:
    Mp3Loader() = delete;

    // A streamed clip named after the file without its extension. Every
    // jump of a player (a new play, a loop, a seek anywhere) starts the
    // sound again from its beginning: the stream is reopened, not wound.
    // Null, with a warning naming the file, when the file is no readable
    // MP3 (the caller goes on without that sound).
    static Engine::AudioClipPtr LoadMp3(const std::string& filePath);
};

}  // namespace Charadix
