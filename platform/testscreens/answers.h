#pragma once
// The test screens' way to take the platform's answers on the main
// thread: a routine of the screen waits, frame after frame, until the
// pending result is complete (never blocking the frame), then hands the
// answer on. An answer that failed (the platform's call threw on its
// thread) comes back as its message.

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <variant>

#include "engine/scene/routine.h"
#include "platform/sdk/pending_result.h"

namespace Vantor::TestScreens {

template <class T>
bool Answered(const PendingResult<T>& result) {
    return result.valid() &&
           result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The answer, or the failure's message.
template <class T>
std::variant<T, std::string> Take(const PendingResult<T>& result) {
    try {
        return result.get();
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown failure");
    }
}

// Suspends the routine until the result is complete.
template <class T>
class WaitForAnswer : public Engine::CustomYieldInstruction {
  public:
    explicit WaitForAnswer(const PendingResult<T>& result) : result_(result) {}
    bool keepWaiting() override { return !Answered(result_); }

  private:
    PendingResult<T> result_;
};

namespace detail {
template <class T>
Engine::Routine Deliver(PendingResult<T> result, std::function<void(const T&)> then,
                        std::function<void(const std::string&)> failed) {
    WaitForAnswer<T> answered(result);
    co_await answered;
    auto answer = Take(result);
    if (auto* value = std::get_if<T>(&answer))
        then(*value);
    else if (failed)
        failed(std::get<std::string>(answer));
}
}  // namespace detail

// Runs `then` with the answer on a later frame, from a routine of `host`
// (nothing when the host is gone first).
template <class T, class Host>
void WhenAnswered(Host* host, PendingResult<T> result, std::function<void(const T&)> then,
                  std::function<void(const std::string&)> failed = {}) {
    host->StartCoroutine(detail::Deliver<T>(std::move(result), std::move(then), std::move(failed)));
}

}  // namespace Vantor::TestScreens
