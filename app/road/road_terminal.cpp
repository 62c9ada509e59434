/*
 * Turns the road's progress and request counts into text for the terminal, and words the complaint
 * about a misused lone option. ProgressLine keeps the highest share seen and the last label
 * between calls; Render is a pure function of its arguments, so the layout can be checked without
 * a terminal.
 */
#include "app/road/road_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace Charadix::Road {

int TerminalColumns(int fd) {
    winsize size{};
    // The call fails when `fd` is no terminal, and a terminal that doesn't know its size may
    // report 0 columns; both go on to COLUMNS.
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        // Text that isn't a number gives 0 here and so ends at the default.
        const int n = std::atoi(columns);
        if (n > 0) return n;
    }
    return 80;
}

ProgressLine::ProgressLine()
    : ProgressLine(stderr, ::isatty(STDERR_FILENO) == 1, TerminalColumns(STDERR_FILENO)) {}

ProgressLine::ProgressLine(std::FILE* to, bool terminal, int columns)
    : to_(to), terminal_(terminal), columns_(columns) {}

ProgressLine::~ProgressLine() {
    Clear();
}

std::string ProgressLine::Render(float done, const std::string& label, int columns) {
    done = std::clamp(done, 0.0f, 1.0f);
    const int percent = static_cast<int>(done * 100 + 0.5f);
    std::string tail = " " + std::to_string(percent) + "% " + label;
    // The last column stays empty: a line that fills the terminal wraps on
    // some of them, and the next redraw would leave the old line behind.
    const int room = std::max(columns - 1, 0);
    // The bar takes what the words leave, up to 30 columns; a terminal too
    // narrow for the words and a bar of 10 shows the words alone, cut.
    const int words = static_cast<int>(tail.size());
    // The 12 are a bar of 10 and its two brackets. "decks ready" at 0.5 makes 16 characters of
    // words, so 20 columns (room 19, less than 28) show "50% decks ready" without the leading
    // blank.
    if (room < words + 12) return tail.substr(1, static_cast<std::size_t>(room));
    // With the same words, 80 columns leave 79 - 16 - 2 = 61, cut to 30, of which 15 are filled.
    const int bar = std::min(room - words - 2, 30);
    const int filled = static_cast<int>(done * bar + 0.5f);
    std::string line = "[" + std::string(filled, '#') + std::string(bar - filled, ' ') + "]" + tail;
    return line;
}

void ProgressLine::operator()(float done, const std::string& label) {
    shown_ = std::max(shown_, std::clamp(done, 0.0f, 1.0f));
    if (!terminal_) {
        // A log or a pipe gets each new step once, as a plain line.
        if (label != lastLabel_ && !label.empty()) std::fprintf(to_, "%s\n", label.c_str());
        // An empty label is remembered though not printed, so the label before it would be printed
        // again if it came back.
        lastLabel_ = label;
        std::fflush(to_);
        return;
    }
    lastLabel_ = label;
    // Since the share can't fall, a line that has once reached 1 draws no bar again.
    if (shown_ >= 1.0f) {
        Clear();
        return;
    }
    // Back to the first column and erase to the line's end, so a shorter text leaves nothing of a
    // longer one. No newline follows, hence the flush.
    std::fprintf(to_, "\r\033[K%s", Render(shown_, label, columns_).c_str());
    std::fflush(to_);
    drawn_ = true;
}

void ProgressLine::Clear() {
    // Without a bar on the line nothing is written, so a repeated call or the destructor can't
    // erase text printed since.
    if (!terminal_ || !drawn_) return;
    std::fputs("\r\033[K", to_);
    std::fflush(to_);
    drawn_ = false;
}

std::string RequestSummary(std::size_t loaded, std::size_t documents, const RequestCounts& counts,
                           bool offline, bool finished) {
    std::string text = "content road: " + std::to_string(loaded) + " of " +
                       std::to_string(documents) + " documents loaded";
    if (offline) {
        text += ", answered from the caches (offline: nothing was asked of a server)";
    } else {
        const std::size_t status = counts.statusGets + counts.statusHeads;
        // Status requests are in both counts and are taken out here: 5 GETs with 1 for the status
        // page read as "4 GET". The difference can't go below zero, as Send raises the total with
        // each status count.
        text += "; asked the server: " + std::to_string(counts.gets - counts.statusGets) +
                " GET, " + std::to_string(counts.heads - counts.statusHeads) +
                " HEAD (cache checks)";
        if (status > 0)
            text += ", " + std::to_string(status) +
                    (status == 1 ? " status request" : " status requests") +
                    " (the network probe and the server's time)";
        // Failed status requests are included in this number.
        text += ", " + std::to_string(counts.failed) + " without a usable answer";
    }
    if (!finished) text += ", stopped at the time limit";
    return text;
}

std::string LoneOptionMisuse(const std::vector<std::string>& args) {
    std::string lone;
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            lone = arg;
            break;
        }
    if (lone.empty() || args.size() == 1) return {};
    std::string others;
    // Repeats of the same option are left out, so "--help --help" ends with no others and gets the
    // message below, while "--help -h" names '-h' as the other.
    for (const std::string& arg : args)
        if (arg != lone) others += (others.empty() ? "'" : ", '") + arg + "'";
    if (others.empty()) return lone + " is given more than once: give it once, alone";
    return lone + " stands alone: it can't be combined with " + others;
}

}  // namespace Charadix::Road
