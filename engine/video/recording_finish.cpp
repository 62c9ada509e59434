/*
 * Carries a recording's result from the worker to the main thread. The worker leaves its report
 * under the mutex through Complete or Fail; Poll copies it into the main-thread fields, or
 * abandons the worker once the deadline has passed. The status leaves Pending only once, and
 * Deliver then logs a failure and runs the callbacks.
 */
#include "engine/video/recording_finish.h"

#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/system/time.h"

namespace Engine {

std::shared_ptr<RecordingFinish> RecordingFinish::Start(double timeoutSeconds) {
    std::shared_ptr<RecordingFinish> finish(new RecordingFinish());
    finish->deadline_ = Time::realtimeSinceStartupAsDouble() +
                        (timeoutSeconds > 0 ? timeoutSeconds : 0);
    finish->polling_ = true;
    // The poll holds a bare pointer and does not keep the finish alive, so Deliver or the
    // destructor must remove it.
    FrameDriver::AddFramePoll(Delegate<void()>(finish.get(), &RecordingFinish::Poll));
    return finish;
}

// Done from the outset: no poll is registered, and Then runs its callback at once.
std::shared_ptr<RecordingFinish> RecordingFinish::Failed(std::string error) {
    std::shared_ptr<RecordingFinish> finish(new RecordingFinish());
    finish->workerDone_ = true;
    finish->status_ = Status::Failed;
    finish->error_ = std::move(error);
    return finish;
}

RecordingFinish::~RecordingFinish() {
    if (polling_) FrameDriver::RemoveFramePoll(Delegate<void()>(this, &RecordingFinish::Poll));
}

void RecordingFinish::Then(std::function<void(const RecordingFinish&)> done) {
    if (!done) return;
    if (isDone()) {
        try {
            done(*this);
        } catch (...) {
            Debug::LogCurrentException();
        }
        return;
    }
    callbacks_.push_back(std::move(done));
}

bool RecordingFinish::keepWaiting() {
    Poll();
    return !isDone();
}

void RecordingFinish::Poll() {
    if (isDone()) return;
    {
        std::lock_guard lock(mutex_);
        // The report is tested before the deadline, so a result that is already in wins even when
        // this look comes late.
        if (workerDone_) {
            status_ = workerOk_ ? Status::Succeeded : Status::Failed;
            path_ = workerOk_ ? workerPath_ : std::string();
            error_ = workerOk_ ? std::string() : workerError_;
        } else if (Time::realtimeSinceStartupAsDouble() >= deadline_) {
            abandoned_ = true;
            status_ = Status::Failed;
            error_ = "Finishing the recording took too long; it was given up.";
        }
    }
    // Called after the lock is released, since a callback may use a method that takes the same
    // mutex.
    if (isDone()) Deliver();
}

void RecordingFinish::Deliver() {
    if (polling_) {
        polling_ = false;
        FrameDriver::RemoveFramePoll(Delegate<void()>(this, &RecordingFinish::Poll));
    }
    if (status_ == Status::Failed) Debug::LogError("Recording failed: " + error_);
    // The callbacks may drop the last other reference to this object.
    auto keep = shared_from_this();
    // Moved out first, so nothing a callback does can change the list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& done : callbacks) {
        try {
            done(*this);
        } catch (...) {
            Debug::LogCurrentException();
        }
    }
}

bool RecordingFinish::WaitForWorker(double seconds) {
    std::unique_lock lock(mutex_);
    return reported_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return workerDone_; });
}

bool RecordingFinish::Complete(const std::function<std::string()>& commit,
                               const std::string& path) {
    std::lock_guard lock(mutex_);
    if (abandoned_) {
        // Still marked as done, so that WaitForWorker returns.
        workerDone_ = true;
        workerError_ = "abandoned";
        reported_.notify_all();
        return true;
    }
    // Poll waits on this mutex while the commit runs, so the commit should stay short.
    std::string error = commit ? commit() : std::string();
    workerDone_ = true;
    workerOk_ = error.empty();
    workerPath_ = path;
    workerError_ = std::move(error);
    reported_.notify_all();
    return false;
}

void RecordingFinish::Fail(const std::string& error) {
    std::lock_guard lock(mutex_);
    workerDone_ = true;
    workerOk_ = false;
    workerError_ = error;
    reported_.notify_all();
}

bool RecordingFinish::abandoned() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

}  // namespace Engine
