#include "engine/system/frame_wake.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct Wakes {
    // Held while the wakes run, so that Remove waits for a wake in progress.
    std::mutex mutex;
    std::vector<std::pair<FrameWake::Token, std::function<void()>>> list;
    FrameWake::Token next = 1;
};

Wakes& All() {
    static Wakes wakes;
    return wakes;
}

// Read by the waits, which may run on any thread.
std::atomic<int> awaited{0};

}  // namespace

FrameWake::Token FrameWake::Add(std::function<void()> wake) {
    Wakes& w = All();
    std::lock_guard lock(w.mutex);
    const Token token = w.next++;
    w.list.emplace_back(token, std::move(wake));
    return token;
}

void FrameWake::Remove(Token token) {
    Wakes& w = All();
    std::lock_guard lock(w.mutex);
    std::erase_if(w.list, [token](const auto& entry) { return entry.first == token; });
}

void FrameWake::Wake() {
    Wakes& w = All();
    std::lock_guard lock(w.mutex);
    for (const auto& entry : w.list)
        if (entry.second) entry.second();
}

void FrameWake::Expect() {
    awaited.fetch_add(1);
}

void FrameWake::Arrived() {
    awaited.fetch_sub(1);
}

int FrameWake::expected() {
    return awaited.load();
}

}  // namespace Engine
