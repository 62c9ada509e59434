// charadix-make-content SOURCES OUTPUT: writes the served content tree made
// from the sample content's sources (content/src/) into OUTPUT.

#include <cstdio>
#include <exception>
#include <string>

#include "app/content/sample_content.h"
#include "game/content/registration.h"

// Exit status 0 covers help and success, 1 an exception from the work, 2 a wrong number of
// arguments. Requested help goes to stdout, usage after a mistake to stderr.
int main(int argc, char** argv) {
    Charadix::RegisterContent();
    const std::string usage =
        "usage: charadix-make-content SOURCES OUTPUT\n"
        "Writes the content server's tree made from SOURCES (content/src/) into OUTPUT.\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    try {
        using namespace Charadix::SampleContent;
        const Sources sources = LoadSources(argv[1]);
        // The whole tree is built in memory before OUTPUT is touched, so an exception while
        // generating leaves an earlier tree as it was.
        const GeneratedTree tree = Generate(sources, Charadix::ContentSettings{});
        const WriteSummary s = WriteTree(tree, argv[2]);
        // Written and unchanged add up to the number of files; the stamp file is counted in
        // neither.
        std::printf(
            "charadix-make-content: %zu files in %s (%zu written, %zu unchanged, %zu removed)\n",
            tree.files.size(), argv[2], s.written, s.unchanged, s.removed);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "charadix-make-content: %s\n", e.what());
        return 1;
    }
}
