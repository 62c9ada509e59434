#pragma once
// What the video tests ask of a finished file: its tracks as libavformat
// reads them, ffprobe's verdict, and a recording made the way the round
// makes one (test-pattern camera frames, a sine from the microphone).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/mp4_writer.h"

namespace VideoTestSupport {

struct Probe {
    bool opened = false;
    int videoStreams = 0, audioStreams = 0;
    int width = 0, height = 0;
    int sampleRate = 0, channels = 0;
    double duration = 0;  // seconds, of the whole file
    // Seconds of each track, as its stream says (0 when it does not).
    double videoDuration = 0, audioDuration = 0;
    std::string videoCodec, audioCodec;
};
Probe ProbeFile(const std::string& path);

// ffprobe's exit status and whatever it wrote to standard error when asked
// to report only errors, reading every packet of the file.
struct FfprobeResult {
    int status = -1;
    std::string errors;
};
FfprobeResult RunFfprobe(const std::string& path);

// Settings the round records with.
inline constexpr int kVideoBitRate = 1477440;
inline constexpr int kKeyframeInterval = 2;
inline constexpr int kAudioBitRate = 64000;

}  // namespace VideoTestSupport
