#pragma once
// Routines: resumable per-frame functions written as C++20 coroutines and
// hosted by a behaviour.
//
//     Engine::Routine Blink(Engine::Behaviour* self) {
//         co_await Engine::WaitForSeconds(0.5f);
//         co_await Engine::NextFrame();
//         co_await Engine::WaitForEndOfFrame();
//         co_await Engine::WaitUntil([&] { return ready; });
//         co_await someCustomWait;             // polled once per frame
//         co_await self->StartCoroutine(Other());  // until that routine ends
//     }
//     host->StartCoroutine(Blink(host));
//
// The first step runs inside StartCoroutine. Later steps run in the frame's
// routine phase (next frame, seconds, conditions, custom waits, other
// routines) or its end-of-frame phase. A wait never ends in the frame it
// began, except that a condition or custom wait already satisfied does not
// suspend at all. A routine ends when its function returns, when it is
// stopped, or when its host is destroyed or disabled. An exception thrown
// by a routine is logged and ends that routine.
//
// Lambdas that are coroutines must not capture by reference anything that
// dies before the routine ends; pass what it needs as parameters.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class Behaviour;
class CustomYieldInstruction;

namespace detail {
enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    ScaledSeconds,
    RealSeconds,
    Custom,
    Routine
};
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int sinceFrame = 0;
    double until = 0;
    CustomYieldInstruction* custom = nullptr;
    std::uint32_t otherSlot = 0, otherGeneration = 0;
};
}  // namespace detail

// The coroutine type of a routine. It owns the coroutine until
// StartCoroutine takes it; a routine never started is simply dropped.
class Routine {
  public:
    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr error;
        std::uint32_t slot = 0;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() noexcept { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

// A started routine, as StartCoroutine returns it. Empty when the routine
// could not start. Waiting on it (co_await) lasts until it ends.
class Coroutine {
  public:
    Coroutine() = default;
    explicit operator bool() const noexcept { return slot_ != 0; }
    // Whether the routine is still going (neither finished nor stopped).
    bool running() const noexcept;

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

    friend bool operator==(const Coroutine&, const Coroutine&) = default;

  private:
    friend class RoutineRunner;
    Coroutine(std::uint32_t slot, std::uint32_t generation)
        : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0, generation_ = 0;
};

// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the end-of-frame phase of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for a span of scaled time, at least until the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for a span of real time, at least until the next frame.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A wait object asked once per frame whether the routine should keep waiting.
class CustomYieldInstruction {
  public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

class WaitUntil : public CustomYieldInstruction {
  public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool keepWaiting() override { return !condition_(); }

  private:
    std::function<bool()> condition_;
};

class WaitWhile : public CustomYieldInstruction {
  public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool keepWaiting() override { return condition_(); }

  private:
    std::function<bool()> condition_;
};

namespace detail {
struct CustomWaitAwaiter {
    CustomYieldInstruction* wait;
    bool await_ready() const { return !wait->keepWaiting(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// The wait object must outlive the wait; a temporary in the co_await
// expression does while the routine runs to the end of the wait. But g++ 12
// destroys such a temporary twice when the routine itself is destroyed while
// suspended on it, so a wait that holds anything with a destructor (a lambda
// capturing a shared_ptr, say) belongs in a named local.
inline detail::CustomWaitAwaiter operator co_await(CustomYieldInstruction& wait) {
    return {&wait};
}
inline detail::CustomWaitAwaiter operator co_await(CustomYieldInstruction&& wait) {
    return {&wait};
}

// The engine's routine bookkeeping; the frame driver and Behaviour use it.
class RoutineRunner {
  public:
    static Coroutine Start(Behaviour* host, Routine routine);
    static void Stop(Behaviour* host, const Coroutine& routine);
    static void StopAll(Behaviour* host);
    // The frame phases.
    static void RunRoutinePhase();
    static void RunEndOfFramePhase();
    // Routines alive now (for tests and diagnostics).
    static std::size_t activeCount();
    // Drops every routine without running it.
    static void ResetForTests();
};

}  // namespace Engine
