/*
 * Inspects a finished media file in two separate ways: in this process through libavformat, and by
 * running the ffprobe command. Neither result depends on the other, so a test can use either
 * alone. A file that cannot be read is told through the returned struct, whose defaults already
 * mean failure.
 */
#include "tests/engine/video/video_test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace VideoTestSupport {

Probe ProbeFile(const std::string& path) {
    Probe p;
    AVFormatContext* format = nullptr;
    // On failure libavformat frees the context itself, so there is nothing to close here; after a
    // success each way out must close it.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return p;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return p;
    }
    p.opened = true;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        // Durations count in units of the stream's time base: 15000 at 1/30000 is 0.5 s. An
        // unknown duration is negative and becomes 0.
        const double seconds =
            stream->duration > 0 ? static_cast<double>(stream->duration) * av_q2d(stream->time_base) : 0;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++p.videoStreams;
            // With several video streams, the last one's values remain.
            p.width = par->width;
            p.height = par->height;
            p.videoCodec = avcodec_get_name(par->codec_id);
            p.videoDuration = seconds;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++p.audioStreams;
            p.sampleRate = par->sample_rate;
            p.channels = par->ch_layout.nb_channels;
            p.audioCodec = avcodec_get_name(par->codec_id);
            p.audioDuration = seconds;
        }
    }
    // The container's duration is in microseconds: 1500000 gives 1.5.
    if (format->duration > 0) p.duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    avformat_close_input(&format);
    return p;
}

FfprobeResult RunFfprobe(const std::string& path) {
    FfprobeResult result;
    const std::string errors = path + ".ffprobe-errors";
    // The paths are the test's own temporary files; quoted for the shell all the same.
    auto quote = [](const std::string& text) {
        std::string quoted = "'";
        // A quote mark closes the string, adds an escaped mark and opens it again: a'b becomes
        // 'a'\''b'.
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    };
    const std::string command = "ffprobe -v error -count_packets -show_streams -show_format " +
                                quote(path) + " > /dev/null 2> " + quote(errors);
    const int raw = std::system(command.c_str());
    // -1 means no child process could be started; otherwise the exit code is unpacked from the
    // wait status.
    result.status = raw == -1 ? -1 : WEXITSTATUS(raw);
    if (FILE* f = std::fopen(errors.c_str(), "rb")) {
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) result.errors.append(buffer, n);
        std::fclose(f);
    }
    std::filesystem::remove(errors);
    return result;
}

}  // namespace VideoTestSupport
