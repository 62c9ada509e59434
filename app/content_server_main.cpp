// charadix-content-server FOLDER [--port N]: serves a content folder on the
// loopback address until interrupted. The deck list of a generated tree
// names its zips through the address placeholder, which it fills in.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/content/sample_content.h"
#include "engine/net/server/content_server.h"
#include "game/content/registration.h"

namespace {

constexpr const char* kUsage =
    "usage: charadix-content-server FOLDER [--port N]\n"
    "Serves the files of FOLDER over HTTP on 127.0.0.1 (port 8080 unless --port N).\n";

// Returns the code it was given, so main can print and exit in one statement: 0 on stdout for
// --help, 2 on stderr by way of Refuse.
int Usage(FILE* to, int code) {
    std::fputs(kUsage, to);
    return code;
}

// Says what was wrong with the command line, then how it goes.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "charadix-content-server: %s\n", why.c_str());
    return Usage(stderr, 2);
}

// A volatile sig_atomic_t is a type a signal handler may portably write; the handler only sets it,
// and the server is stopped from main.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;  // the main loop stops the server
}

}  // namespace

int main(int argc, char** argv) {
    Charadix::RegisterContent();
    std::string folder;
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(stdout, 0);
        if (a == "--port") {
            if (i + 1 >= argc) return Refuse("--port needs a number");
            const std::string text = argv[++i];
            // strtol alone would accept a sign, leading blanks or trailing text, so only digits
            // pass. Five at most keeps the value within a long; "99999" gets through here and is
            // refused by the range test below.
            const bool digits = !text.empty() && text.size() <= 5 &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits)
                return Refuse("--port '" + text + "' is not a port number (0 to 65535)");
            const long p = std::strtol(text.c_str(), nullptr, 10);
            if (p > 65535)
                return Refuse("--port " + text + " is past the last port (65535)");
            port = static_cast<int>(p);
        } else if (!a.empty() && a[0] == '-') {
            return Refuse("unknown option '" + a + "'");
        } else if (folder.empty()) {
            folder = a;
        } else {
            return Refuse("one folder only ('" + folder + "', then '" + a + "')");
        }
    }
    if (folder.empty()) return Refuse("no folder to serve");
    // With an error_code the check returns false instead of throwing, so a missing path ends in
    // the message and status 1.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "charadix-content-server: %s is not a folder\n", folder.c_str());
        return 1;
    }
    Engine::ContentServer server(folder);
    server.SetBaseUrlPlaceholder(std::string(Charadix::SampleContent::kBaseUrlPlaceholder));
    // Installed before Start, so a signal that arrives while starting still sets the flag: the
    // wait loop is then skipped and Stop runs.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!server.Start(port)) {
        std::fprintf(stderr, "charadix-content-server: can't listen on 127.0.0.1:%d (in use?)\n", port);
        return 1;
    }
    std::printf("Serving %s on %s\n", folder.c_str(), server.baseUrl().c_str());
    // Redirected output is usually block-buffered; without the flush a script waiting for the
    // address might not see it while the server runs.
    std::fflush(stdout);
    while (server.running() && !g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
