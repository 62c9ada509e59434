// What the terminal shows while the content road runs: the progress line,
// the road's summary, and the retry-or-quit question.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/road/road_terminal.h"
#include "app/road/terminal_popups.h"

namespace {

using Charadix::Road::AskRetryOrQuit;
using Charadix::Road::ProgressLine;
using Charadix::Road::RequestCounts;
using Charadix::Road::RequestSummary;

// A FILE* whose bytes end up in a string once it is closed.
class Captured {
  public:
    Captured() : file_(open_memstream(&buffer_, &size_)) {}
    // The stream is closed before the buffer is freed because fclose still flushes into that
    // buffer and may move it. Memory from open_memstream belongs to the caller, so closing alone
    // would leak it.
    ~Captured() {
        if (file_) std::fclose(file_);
        std::free(buffer_);
    }
    std::FILE* file() { return file_; }
    std::string text() {
        // buffer_ and size_ are only sure to be current after a flush or close, so flushing here
        // lets a test read the text while the stream stays open.
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

  private:
    // Declared before file_ so that these initialisers run first: open_memstream receives the
    // addresses of both members, and later initialisation would overwrite what it stored there.
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

TEST(ProgressLineTest, FitsTheTerminalAndNeverCutsTheWordsOnAWideOne) {
    struct Case {
        int columns;
        float done;
        std::string label;
        std::string expected;
    };
    // Worked widths: at 40 columns the line may take 39, and the brackets, " 0% " and the
    // 22-character label use 28 of them, which leaves 11 for the bar. At 20 columns the bar is
    // gone and "100% " leaves 14 characters of the label.
    const std::vector<Case> cases = {
        {80, 0.5f, "downloading 3 of 12 decks",
         "[" + std::string(15, '#') + std::string(15, ' ') + "] 50% downloading 3 of 12 decks"},
        // A narrower terminal takes columns from the bar first.
        {40, 0.0f, "checking for new decks", "[" + std::string(11, ' ') + "] 0% checking for new decks"},
        // Too narrow even for the words: the line stops one column short.
        {20, 1.0f, "checking for new decks", "100% checking for n"},
    };
    for (const Case& c : cases) {
        const std::string line = ProgressLine::Render(c.done, c.label, c.columns);
        EXPECT_EQ(line, c.expected) << c.columns;
        // Strictly less, because filling the last column can make a terminal wrap, and a carriage
        // return would then no longer reach the start of the line.
        EXPECT_LT(static_cast<int>(line.size()), c.columns);
    }
}

TEST(ProgressLineTest, OnATerminalTheBarNeverGoesBackAndIsTakenAwayAtTheEnd) {
    Captured out;
    {
        // The inner scope destroys the bar before the text is read, so anything written at its end
        // is included.
        ProgressLine bar(out.file(), true, 60);
        bar(0.9f, "checking for new decks");
        bar(0.02f, "loading 1 of 3 decks");  // a later step starting low
        bar(1.0f, "content ready");
    }
    const std::string text = out.text();
    // The label moves on while the percentage holds at the highest value seen, 90, although this
    // step reported 0.02.
    EXPECT_NE(text.find("90% loading 1 of 3 decks"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 2%"), std::string::npos) << text;
    // These four characters return to the first column and erase to the end of the line.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K");
}

TEST(ProgressLineTest, WithoutATerminalEachNewStepIsOnePlainLine) {
    Captured out;
    {
        ProgressLine bar(out.file(), false, 80);
        bar(0.0f, "checking for new decks");
        // Same label with a new fraction: it adds no line, so four calls give three lines.
        bar(0.1f, "checking for new decks");
        bar(0.5f, "downloading 1 of 2 decks");
        bar(1.0f, "content ready");
    }
    EXPECT_EQ(out.text(), "checking for new decks\ndownloading 1 of 2 decks\ncontent ready\n");
}

TEST(RequestSummaryTest, SaysWhatWasAskedInTheRightWords) {
    RequestCounts online;
    online.gets = 14;
    online.heads = 20;
    // Status requests are counted within gets and heads, and the summary takes them out: 14 - 1 =
    // 13 GET, 20 - 1 = 19 HEAD, and 1 + 1 = 2 status requests. With none, that clause is dropped.
    online.statusGets = 1;
    online.statusHeads = 1;
    struct Case {
        RequestCounts counts;
        bool offline, finished;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {online, false, true,
         "content road: 20 of 20 documents loaded; asked the server: 13 GET, 19 HEAD (cache checks), "
         "2 status requests (the network probe and the server's time), 0 without a usable answer"},
        {online, true, true,
         "content road: 20 of 20 documents loaded, answered from the caches (offline: nothing was "
         "asked of a server)"},
        {RequestCounts{}, false, false,
         "content road: 20 of 20 documents loaded; asked the server: 0 GET, 0 HEAD (cache checks), "
         "0 without a usable answer, stopped at the time limit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestSummary(20, 20, c.counts, c.offline, c.finished), c.expected);
}

TEST(AskRetryOrQuitTest, AsksAgainUntilTheAnswerIsUnderstood) {
    struct Case {
        std::string preset, input;
        bool retry;
        int prompts;
    };
    // An empty preset means the user is asked. Case and surrounding spaces don't matter, and a
    // blank line counts as an answer not understood, so "maybe", "" and "r" take three prompts.
    const std::vector<Case> cases = {
        {"", "retry\n", true, 1},
        {"", " Y \n", true, 1},
        {"", "QUIT\n", false, 1},
        {"", "maybe\n\nr\n", true, 3},
        {"", "what\n", false, 2},  // then the end of input: quit
        {"", "", false, 1},
        {"retry", "quit\n", true, 0},  // the command line's answer, nothing read
    };
    for (const Case& c : cases) {
        Captured out;
        std::istringstream in(c.input);
        EXPECT_EQ(AskRetryOrQuit("Retry or quit?", c.preset, in, out.file()), c.retry) << c.input;
        const std::string text = out.text();
        int prompts = 0;
        for (auto at = text.find("retry/quit> "); at != std::string::npos;
             at = text.find("retry/quit> ", at + 1))
            ++prompts;
        EXPECT_EQ(prompts, c.prompts) << c.input << text;
        // The text must end with the choice: "choice: retry" and its newline are 14 characters,
        // "choice: quit" and its newline 13.
        EXPECT_EQ(text.rfind("choice: ", std::string::npos), text.size() - (c.retry ? 14 : 13)) << text;
        // The question comes first even when a preset answers it and no prompt follows.
        EXPECT_EQ(text.find("Retry or quit?\n"), 0u) << text;
    }
}

TEST(LoneOptionMisuseTest, NamesTheCombination) {
    using Charadix::Road::LoneOptionMisuse;
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // An empty result means the arguments are acceptable. Otherwise the message names the lone
    // option as it was typed, wherever it stands, and a repeated one gets its own wording.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--offline", "--headless"}, ""},
        {{"--help", "--version"}, "--help stands alone: it can't be combined with '--version'"},
        {{"--offline", "-h"}, "-h stands alone: it can't be combined with '--offline'"},
        {{"--version", "--version"}, "--version is given more than once: give it once, alone"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoneOptionMisuse(c.args), c.expected);
}

}  // namespace
