#pragma once
// The end of a recording, as its writer hands it back: the file's path once
// the encoder thread has written and closed it, or a failure. The frame
// never waits for it: the result is looked at once per frame on the main
// thread (a frame poll), which also applies the time-out, and the callbacks
// given to Then run there. A routine can wait for it with co_await.
//
// The worker side (the writer's thread) reports through Complete; a finish
// that timed out tells the worker to give up, and whatever it wrote is
// removed rather than moved to the final name.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace Engine {

class RecordingFinish : public CustomYieldInstruction,
                        public std::enable_shared_from_this<RecordingFinish> {
  public:
    enum class Status { Pending, Succeeded, Failed };

    // Seconds of real time (the engine's real-time source) from now.
    static std::shared_ptr<RecordingFinish> Start(double timeoutSeconds);
    // A finish that has already failed (nothing was ever recorded, say).
    static std::shared_ptr<RecordingFinish> Failed(std::string error);
    ~RecordingFinish() override;
    RecordingFinish(const RecordingFinish&) = delete;
    RecordingFinish& operator=(const RecordingFinish&) = delete;

    // As of the last look on the main thread.
    Status status() const { return status_; }
    bool isDone() const { return status_ != Status::Pending; }
    // The finished file; empty unless it succeeded.
    const std::string& path() const { return path_; }
    // Why it failed; empty unless it did.
    const std::string& error() const { return error_; }

    // Runs on the main thread once the finish is done (within this call when
    // it already is). An exception from the callback is logged.
    void Then(std::function<void(const RecordingFinish&)> done);

    bool keepWaiting() override;

    // Looks at the worker's report now; the frame poll calls it every frame.
    void Poll();

    // Blocks the calling thread until the worker has reported or the time
    // has passed; true when it reported. For tools and tests: the frame
    // never calls it. The result still arrives through Poll.
    bool WaitForWorker(double seconds);

    // Worker side. The final move (temporary file to final name) runs inside
    // `commit`, under the lock the time-out takes: either the finish timed
    // out first and `commit` never runs (true is returned: the caller removes
    // its files), or it runs and its result decides.
    //   commit: returns the error text, empty on success.
    // Returns whether the worker was abandoned.
    bool Complete(const std::function<std::string()>& commit, const std::string& path);
    void Fail(const std::string& error);
    // Whether the main thread has given up on the worker (timed out).
    bool abandoned() const;

  private:
    RecordingFinish() = default;
    void Deliver();

    mutable std::mutex mutex_;
    std::condition_variable reported_;
    // Shared with the worker, under mutex_.
    bool workerDone_ = false, workerOk_ = false, abandoned_ = false;
    std::string workerPath_, workerError_;

    // Main thread only.
    Status status_ = Status::Pending;
    std::string path_, error_;
    double deadline_ = 0;
    bool polling_ = false;
    std::vector<std::function<void(const RecordingFinish&)>> callbacks_;
};

}  // namespace Engine
