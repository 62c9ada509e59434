#pragma once
// Small helpers shared by the writer and the decoder: FFmpeg's error texts
// and its process-wide log level (quiet: this code reports its own errors).

#include <string>

namespace Engine::FfmpegSupport {

// "what: FFmpeg's text for the code".
std::string ErrorText(const char* what, int code);
// Lowers FFmpeg's own logging to fatal errors, once per process.
void QuietLogs();

}  // namespace Engine::FfmpegSupport
