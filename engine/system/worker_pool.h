#pragma once
// A small pool of worker threads for work a caller hands out ahead and
// collects later, in its own order. A job still waiting when its caller
// comes for it is taken back and run on the caller's thread, and a caller
// whose job a worker is running takes on the next waiting job meanwhile:
// the caller never waits behind the queue nor idles while work waits, so a
// pool of one thread plus the caller works on two jobs at once. The jobs
// are run first in, first out.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class WorkerPool {
  public:
    class Job;
    using JobPtr = std::shared_ptr<Job>;

    // threads below 1 count as 1. The first thread starts here and starts
    // the others; the destructor joins them all, after each finishes the
    // job it is running; jobs not yet begun then stay for their callers to
    // run.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the work; it runs once, on a worker or on the thread that
    // calls Finish. It must not hand out more work to this pool and wait
    // for it.
    JobPtr Submit(std::function<void()> work);

    // While one is alive no worker begins a job: those queued wake the
    // workers at its end, all at once. A thread handing out a series of
    // jobs is then not put off its processor by the worker each one would
    // wake. A job's Finish meanwhile runs it on its caller, as for any job
    // no worker has begun.
    class Batch;
    // The threads asked for, less any the system could not start.
    int threadCount() const noexcept;

    // The processors this process may run on (its affinity), at least 1.
    static int UsableProcessorCount();

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

class WorkerPool::Batch {
  public:
    explicit Batch(WorkerPool& pool);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    std::shared_ptr<Core> core_;
};

class WorkerPool::Job {
  public:
    // Returns once the work has run: at once when it has, after running it
    // here when no worker has begun it, and otherwise after it ends, running
    // meanwhile here the jobs no worker has begun (which may keep the caller
    // a job's length past the end of its own). What this job's work threw
    // is thrown here, once; another job's reaches its own Finish.
    void Finish();
    // True once the work has run (or thrown).
    bool done() const;
    // Drops the work when no thread has begun it; a job cancelled so never
    // runs, and Finish then returns at once.
    void Cancel();

  private:
    friend class WorkerPool;
    enum class State { Queued, Running, Done, Cancelled };
    std::shared_ptr<Core> core_;
    std::function<void()> work_;
    State state_ = State::Queued;
    std::exception_ptr error_;
};

}  // namespace Engine
