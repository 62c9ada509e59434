#pragma once
// A platform request's answer: a one-shot completion that the
// implementation completes later, possibly on another thread. Callers that
// need the main thread move there themselves.

#include <future>

namespace Vantor {

template <class T>
using PendingResult = std::shared_future<T>;

}  // namespace Vantor
