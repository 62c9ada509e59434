#pragma once
// Other programs the desktop hands work to (xdg-open, xdg-user-dir, a file
// chooser). Every program is started from an argument vector, never
// through a shell, with standard input from /dev/null, so no text of ours
// is ever read as a command. A launcher can be put in place for tests
// (RecordingLauncher) so that nothing is started and every call is seen.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

struct ProcessResult {
    bool started = false;  // false: it could not be started (or timed out)
    int exitCode = -1;     // -1 when it did not exit by itself
    std::string output;    // its standard output, cut at the cap
};

class IProcessLauncher {
  public:
    virtual ~IProcessLauncher() = default;
    // Starts the program and does not wait for it; false when it can't start.
    virtual bool Start(const std::vector<std::string>& argv) = 0;
    // Runs the program to its end (killed after timeoutMs) and collects up
    // to maxOutput bytes of its standard output. Blocks; safe from any thread.
    virtual ProcessResult Run(const std::vector<std::string>& argv, int timeoutMs,
                              std::size_t maxOutput) = 0;
};

class Process {
  public:
    Process() = delete;

    static bool Start(const std::vector<std::string>& argv);
    static ProcessResult Run(const std::vector<std::string>& argv, int timeoutMs = 5000,
                             std::size_t maxOutput = 64 * 1024);
    // An executable file of that name lies in a folder of PATH.
    static bool IsOnPath(const std::string& program);

    // Null restores the system's launcher.
    static void SetLauncher(std::shared_ptr<IProcessLauncher> launcher);
    static std::shared_ptr<IProcessLauncher> launcher();
};

// Starts nothing; keeps every argument vector and answers Run with what a
// test scripted for that program (by argv[0]), else with "not started".
// Thread-safe: a chooser runs it off the main thread.
class RecordingLauncher final : public IProcessLauncher {
  public:
    bool Start(const std::vector<std::string>& argv) override;
    ProcessResult Run(const std::vector<std::string>& argv, int timeoutMs,
                      std::size_t maxOutput) override;

    void Answer(const std::string& program, ProcessResult result);
    std::vector<std::vector<std::string>> started() const;
    std::vector<std::vector<std::string>> ran() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> started_, ran_;
    std::vector<std::pair<std::string, ProcessResult>> answers_;
};

}  // namespace Engine
