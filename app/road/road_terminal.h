#pragma once
// What a start without a screen tells the player on the terminal while the
// content road runs: one progress bar for the whole road, in words, and the
// road's summary line.

#include <cstdio>
#include <string>
#include <vector>

#include "app/road/road_http_clients.h"

namespace Charadix {
struct ContentRoadSummary;
}

namespace Charadix::Road {

// One bar for the whole road, redrawn in place on a terminal and fitted to
// its width; a plain line per new label when the output is not a terminal.
// The share never goes back: a later step that starts lower is drawn where
// the bar already stands.
class ProgressLine {
  public:
    // Draws on standard error when it is a terminal, as wide as it is.
    ProgressLine();
    // Draws on `to`, as a terminal `columns` wide when `terminal`.
    ProgressLine(std::FILE* to, bool terminal, int columns);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The road's progress callback: the share done (0 to 1) and what is
    // happening, in the player's words. At 1 the bar is taken away.
    void operator()(float done, const std::string& label);
    // Takes the bar off the line, so a question or a step line can follow.
    void Clear();

    // The line as it would be drawn: bar, percentage and label, no wider
    // than `columns`.
    static std::string Render(float done, const std::string& label, int columns);

  private:
    std::FILE* to_;
    bool terminal_;
    int columns_;
    float shown_ = 0;
    bool drawn_ = false;
    std::string lastLabel_;
};

// The width of the terminal on `fd`: its window size, else $COLUMNS, else 80.
int TerminalColumns(int fd);

// The road's step line: what was loaded and what was asked of the server.
// Offline nothing is asked: the documents are answered from the caches.
std::string RequestSummary(std::size_t loaded, std::size_t documents, const RequestCounts& counts,
                           bool offline, bool finished);

// What is wrong with a command line that gives --help (-h) or --version
// with anything else, said as the combination it is; empty when neither is
// given, or one of them alone.
std::string LoneOptionMisuse(const std::vector<std::string>& args);

}  // namespace Charadix::Road
