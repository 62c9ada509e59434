/*
 * Starts other programs through posix_spawnp and tells whether one can be found on PATH. Calls on
 * Process go to one shared launcher: the system's, made on first use, or one put in its place. The
 * system's launcher either lets the program run on or reads its output through a pipe until the
 * output ends or the deadline passes. The recording launcher notes calls and replays scripted
 * results.
 */
#include "engine/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace Engine {

namespace {

// The pointers lead into the strings of copy, so copy must outlive the result unchanged. The null
// at the end marks the end of the list for the spawn call.
std::vector<char*> Argv(std::vector<std::string>& copy) {
    std::vector<char*> out;
    for (std::string& a : copy) out.push_back(a.data());
    out.push_back(nullptr);
    return out;
}

class SystemLauncher final : public IProcessLauncher {
  public:
    bool Start(const std::vector<std::string>& argv) override {
        if (argv.empty()) return false;
        std::vector<std::string> copy = argv;
        std::vector<char*> args = Argv(copy);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        // Reaped off the caller's thread: a browser or a file manager may
        // take its time.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return true;
    }

    ProcessResult Run(const std::vector<std::string>& argv, int timeoutMs,
                      std::size_t maxOutput) override {
        ProcessResult result;
        if (argv.empty()) return result;
        int out[2];
        // Close-on-exec keeps both ends out of programs that other threads start meanwhile, which
        // could otherwise hold the pipe open. The child gets its end as descriptor 1 through the
        // dup2 below.
        if (pipe2(out, O_CLOEXEC) != 0) return result;
        std::vector<std::string> copy = argv;
        std::vector<char*> args = Argv(copy);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or read would never report the end of the output.
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            return result;
        }
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        bool timedOut = false;
        char buffer[4096];
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            // The time left is worked out anew each round, so interrupted waits or a slow trickle
            // of output can't stretch the deadline.
            if (left <= 0) {
                timedOut = true;
                break;
            }
            pollfd p{out[0], POLLIN, 0};
            const int ready = poll(&p, 1, int(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) continue;
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // Output past the cap is still read and dropped, so the program doesn't block on a
            // full pipe. With a cap of 10 and 8 bytes held, a read of 5 adds 2 and later reads add
            // none.
            const std::size_t room = maxOutput - std::min(maxOutput, result.output.size());
            result.output.append(buffer, std::min(room, std::size_t(n)));
        }
        close(out[0]);
        // Comes before waitpid, while the process id still belongs to this child.
        if (timedOut) kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.started = !timedOut;
        // A program ended by a signal keeps -1 here with started true. After a timeout started is
        // false, but the output read so far stays in the result.
        if (!timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        return result;
    }
};

struct State {
    std::mutex mutex;
    std::shared_ptr<IProcessLauncher> launcher;
};
State& S() {
    static State state;
    return state;
}

}  // namespace

// Returns a shared pointer and lets go of the lock before the launcher is used, so a long Run
// holds up no other caller and keeps its launcher alive if SetLauncher swaps it.
std::shared_ptr<IProcessLauncher> Process::launcher() {
    std::lock_guard lock(S().mutex);
    if (!S().launcher) S().launcher = std::make_shared<SystemLauncher>();
    return S().launcher;
}

void Process::SetLauncher(std::shared_ptr<IProcessLauncher> launcher) {
    std::lock_guard lock(S().mutex);
    S().launcher = std::move(launcher);
}

bool Process::Start(const std::vector<std::string>& argv) {
    return launcher()->Start(argv);
}

ProcessResult Process::Run(const std::vector<std::string>& argv, int timeoutMs,
                           std::size_t maxOutput) {
    return launcher()->Run(argv, timeoutMs, maxOutput);
}

bool Process::IsOnPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return false;
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t at = 0;
    // For "/a::/b" the rounds see "/a", an empty part that is skipped, and "/b"; at is then 7,
    // past the length of 6, and the loop ends.
    while (at <= folders.size()) {
        std::size_t end = folders.find(':', at);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(at, end - at);
        at = end + 1;
        if (folder.empty() || folder.front() != '/') continue;  // never the working folder
        const std::string candidate = folder + "/" + program;
        struct stat info {};
        // Folders can carry execute permission too, hence the test for a regular file. stat
        // follows links, so a link to a program counts.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool RecordingLauncher::Start(const std::vector<std::string>& argv) {
    std::lock_guard lock(mutex_);
    started_.push_back(argv);
    return true;
}

ProcessResult RecordingLauncher::Run(const std::vector<std::string>& argv, int, std::size_t) {
    std::lock_guard lock(mutex_);
    ran_.push_back(argv);
    // Searched from the newest, so a later Answer for the same program overrides an earlier one.
    for (auto it = answers_.rbegin(); it != answers_.rend(); ++it)
        if (!argv.empty() && argv[0] == it->first) return it->second;
    return {};
}

void RecordingLauncher::Answer(const std::string& program, ProcessResult result) {
    std::lock_guard lock(mutex_);
    answers_.emplace_back(program, std::move(result));
}

std::vector<std::vector<std::string>> RecordingLauncher::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<std::vector<std::string>> RecordingLauncher::ran() const {
    std::lock_guard lock(mutex_);
    return ran_;
}

}  // namespace Engine
