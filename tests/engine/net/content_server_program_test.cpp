// The content server program: usage and exit codes, then a real run over a
// folder. Kept apart from the server's own tests, which run again under
// ThreadSanitizer without the program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/server/content_server.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

struct Spawned {
    pid_t pid = -1;
    int status = -1;
};

Spawned Spawn(std::vector<std::string> args, bool wait, const std::string& errFile = {}) {
    // The program's path first: built as its own string (GCC 12 sees a false
    // out-of-bounds copy in inserting it at the vector's front).
    std::string program = CHARADIX_CONTENT_SERVER;
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.empty() ? "/dev/null" : errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Spawned s;
    EXPECT_EQ(posix_spawn(&s.pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    if (wait) ::waitpid(s.pid, &s.status, 0);
    return s;
}

TEST(ContentServerProgram, UsageAndExitCodes) {
    TestSupport::TempDir dir;
    const std::string err = (dir.path() / "err.txt").string();
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{"--help"}, 0},
        {{}, 2},
        {{"--bogus"}, 2},
        {{dir.str(), "--port"}, 2},
        {{dir.str(), "--port", "70000"}, 2},
        {{dir.str(), "--port", "12ab"}, 2},
        {{dir.str(), "second"}, 2},
        {{(dir.path() / "missing").string()}, 1},
    };
    for (const auto& c : cases) {
        const auto s = Spawn(c.args, true, err);
        ASSERT_TRUE(WIFEXITED(s.status));
        EXPECT_EQ(WEXITSTATUS(s.status), c.code);
        if (c.code == 2) {
            std::ifstream in(err);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("usage: charadix-content-server FOLDER [--port N]"),
                      std::string::npos);
        }
    }
}

TEST(ContentServerProgram, ServesAFolderUntilTerminated) {
    TestSupport::TempDir dir;
    std::ofstream(dir.path() / "v.json") << "{\"v\":1}";
    // A free port: bind one and let it go.
    int port = 0;
    {
        Engine::ContentServer probe(dir.str());
        ASSERT_TRUE(probe.Start());
        port = probe.port();
    }
    const auto s = Spawn({dir.str(), "--port", std::to_string(port)}, false);
    httplib::Client c("127.0.0.1", port);
    std::string body;
    for (int i = 0; i < 200 && body.empty(); ++i) {
        if (auto r = c.Get("/v.json"))
            body = r->body;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(25));  // process start-up
    }
    EXPECT_EQ(body, "{\"v\":1}");
    ::kill(s.pid, SIGTERM);
    int status = 0;
    ::waitpid(s.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
