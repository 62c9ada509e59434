#include "engine/system/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

struct WorkerPool::Core {
    std::mutex mutex;
    // Tells workers of new jobs (and of the end), callers of ended jobs.
    std::condition_variable queued;
    std::condition_variable ended;
    std::deque<JobPtr> queue;
    bool stopping = false;
    // Batches alive: submitting wakes no worker meanwhile.
    int batches = 0;
    std::vector<std::thread> threads;
    std::atomic<int> threadCount{0};
    // The first worker is still starting the others.
    bool starting = false;
    std::condition_variable started;

    // On the first worker: the caller that made the pool is usually about
    // to hand it work, and starting a thread costs it tens of
    // microseconds each. A thread that cannot be had leaves the pool
    // smaller; its jobs still run, on the workers there are or on callers.
    void StartOthers(int count) {
        for (int i = 0; i < count; ++i) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
            }
            // Started outside the lock, which the jobs being handed out need.
            std::thread thread;
            try {
                thread = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                threadCount -= count - i;
                break;
            }
            std::lock_guard lock(mutex);
            threads.push_back(std::move(thread));
        }
        {
            std::lock_guard lock(mutex);
            starting = false;
        }
        started.notify_all();
    }

    // Runs the job taken (state Running) on this thread, then tells its
    // waiters; the lock is held on entry and on return.
    void Run(Job& job, std::unique_lock<std::mutex>& lock) {
        std::function<void()> work = std::move(job.work_);
        lock.unlock();
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        // The work's captures go before anyone learns it is done.
        work = nullptr;
        lock.lock();
        job.error_ = error;
        job.state_ = Job::State::Done;
        ended.notify_all();
    }

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            queued.wait(lock, [this] { return stopping || (!queue.empty() && batches == 0); });
            if (stopping) return;
            JobPtr job = std::move(queue.front());
            queue.pop_front();
            // Taken back by its caller, or cancelled, meanwhile.
            if (job->state_ != Job::State::Queued) continue;
            job->state_ = Job::State::Running;
            Run(*job, lock);
        }
    }
};

WorkerPool::WorkerPool(int threads) : core_(std::make_shared<Core>()) {
    const int count = std::max(threads, 1);
    core_->threadCount = count;
    core_->threads.reserve(std::size_t(count));
    core_->starting = count > 1;
    // Held while the first one goes into the list: it adds the others to it.
    std::lock_guard lock(core_->mutex);
    core_->threads.emplace_back([core = core_.get(), count] {
        if (count > 1) core->StartOthers(count - 1);
        core->Work();
    });
}

WorkerPool::~WorkerPool() {
    {
        std::unique_lock lock(core_->mutex);
        core_->stopping = true;
        core_->queue.clear();
        // Every thread there will be is then in the list.
        core_->started.wait(lock, [this] { return !core_->starting; });
    }
    core_->queued.notify_all();
    for (std::thread& thread : core_->threads) thread.join();
}

WorkerPool::JobPtr WorkerPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->core_ = core_;
    job->work_ = std::move(work);
    {
        std::lock_guard lock(core_->mutex);
        // After the pool went, the job waits for its caller.
        if (!core_->stopping) core_->queue.push_back(job);
        if (core_->batches > 0) return job;
    }
    core_->queued.notify_one();
    return job;
}

WorkerPool::Batch::Batch(WorkerPool& pool) : core_(pool.core_) {
    std::lock_guard lock(core_->mutex);
    ++core_->batches;
}

WorkerPool::Batch::~Batch() {
    {
        std::lock_guard lock(core_->mutex);
        if (--core_->batches > 0 || core_->queue.empty()) return;
    }
    core_->queued.notify_all();
}

int WorkerPool::threadCount() const noexcept {
    return core_->threadCount;
}

int WorkerPool::UsableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return int(std::max(std::thread::hardware_concurrency(), 1u));
}

void WorkerPool::Job::Finish() {
    std::unique_lock lock(core_->mutex);
    for (;;) {
        if (state_ == State::Queued) {
            // Its place in the queue is skipped by the worker that reaches it.
            state_ = State::Running;
            core_->Run(*this, lock);
            break;
        }
        if (state_ == State::Done || state_ == State::Cancelled) break;
        // A worker has it: rather than wait idle, the caller takes on the
        // next job no worker has begun, which its caller will want soon.
        JobPtr other;
        while (!core_->queue.empty() && !other) {
            JobPtr front = std::move(core_->queue.front());
            core_->queue.pop_front();
            if (front->state_ == State::Queued) other = std::move(front);
        }
        if (other) {
            other->state_ = State::Running;
            core_->Run(*other, lock);
            continue;
        }
        core_->ended.wait(lock, [this] {
            return state_ == State::Done || state_ == State::Cancelled;
        });
    }
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

bool WorkerPool::Job::done() const {
    std::lock_guard lock(core_->mutex);
    return state_ == State::Done;
}

void WorkerPool::Job::Cancel() {
    std::function<void()> dropped;
    {
        std::lock_guard lock(core_->mutex);
        if (state_ != State::Queued) return;
        state_ = State::Cancelled;
        dropped = std::move(work_);
    }
    core_->ended.notify_all();
}

}  // namespace Engine
