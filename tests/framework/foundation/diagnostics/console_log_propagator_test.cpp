// The engine log handed on to registered callbacks, also from other threads.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/foundation/diagnostics/debug_utils.h"

namespace {

using namespace Engine;
using Tavrix::ConsoleLogPropagator;

// Collects what one registered callback received.
struct Receiver {
    // Keeps only messages that begin with "propagated:" (rfind at position 0 tests the prefix
    // alone), so unrelated engine log lines cannot change the counts. The type name is appended,
    // which gives "propagated:1/Warning".
    void OnLog(const std::string& message, const std::string&, LogType type) {
        if (message.rfind("propagated:", 0) == 0) {
            // Callbacks run on the logging threads, so several can push at the same moment.
            std::lock_guard lock(mutex);
            received.push_back(message + "/" + LogTypeName(type));
        }
    }
    // Builds a new handler on each call. The tests unregister with such a fresh one, so handlers
    // have to match by object and method, not by identity.
    LogMessageHandler Handler() { return LogMessageHandler(this, &Receiver::OnLog); }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::mutex mutex;
    std::vector<std::string> received;
};

TEST(ConsoleLogPropagator, EachRegistrationReceivesEveryMessage) {
    Receiver r;
    ConsoleLogPropagator::Register(r.Handler());
    ConsoleLogPropagator::Register(r.Handler());
    ConsoleLogPropagator::Register();  // no second engine subscription
    Debug::LogWarning("propagated:1");
    EXPECT_EQ(r.Received(),
              (std::vector<std::string>{"propagated:1/Warning", "propagated:1/Warning"}));

    // Takes away one of the two equal registrations, so the next message arrives once: 2 + 1 = 3.
    ConsoleLogPropagator::Unregister(r.Handler());
    Debug::Log("propagated:2");
    EXPECT_EQ(r.Received().size(), 3u);
    EXPECT_EQ(r.Received().back(), "propagated:2/Log");

    ConsoleLogPropagator::Unregister(r.Handler());
    ConsoleLogPropagator::Unregister(r.Handler());  // not registered: nothing
    Debug::Log("propagated:3");
    EXPECT_EQ(r.Received().size(), 3u);
}

TEST(ConsoleLogPropagator, NullCallbackIsRefused) {
    try {
        ConsoleLogPropagator::Register(LogMessageHandler());
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_TRUE(e.paramName().empty());
    }
}

TEST(ConsoleLogPropagatorThread, MessagesFromOtherThreadsReachTheCallbacksOnThoseThreads) {
    Receiver r;
    std::atomic<int> otherThreadCalls{0};
    const auto mainId = std::this_thread::get_id();
    // Kept in a variable because the same handler is needed again for Unregister.
    LogMessageHandler counter = LogMessageHandler::Keyed(
        &otherThreadCalls, 1, [&](const std::string& m, const std::string&, LogType) {
            if (m.rfind("propagated:", 0) == 0 && std::this_thread::get_id() != mainId)
                ++otherThreadCalls;
        });
    ConsoleLogPropagator::Register(r.Handler());
    ConsoleLogPropagator::Register(counter);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([i] {
            // Four threads with 50 messages each give the 200 expected below.
            for (int k = 0; k < 50; ++k) Debug::Log("propagated:" + std::to_string(i));
        });
    // Changes to the list meanwhile never disturb a delivery in progress.
    Receiver late;
    // What this receiver gets depends on timing, so it is not checked; only the counts of the two
    // lasting callbacks are.
    ConsoleLogPropagator::Register(late.Handler());
    ConsoleLogPropagator::Unregister(late.Handler());
    // Joining comes before unregistering; otherwise messages still on their way would be missing
    // from the 200.
    for (auto& t : threads) t.join();
    ConsoleLogPropagator::Unregister(counter);
    ConsoleLogPropagator::Unregister(r.Handler());
    EXPECT_EQ(r.Received().size(), 200u);
    EXPECT_EQ(otherThreadCalls.load(), 200);
}

}  // namespace
