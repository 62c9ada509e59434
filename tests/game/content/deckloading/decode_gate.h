#pragma once
// Holds every cover decode at a gate until the test opens it, so that a
// download's check is known to be running on its thread (it waits for its
// cover) while the test aborts it, gives it up or starts another.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/deckfiles/deck_image.h"

namespace DeckLoadingTests {

class DecodeGate {
  public:
    DecodeGate() {
        Charadix::DeckImage::SetDecoderForTests([this](std::span<const std::uint8_t> bytes) {
            Enter();
            return std::make_shared<Tavrix::AdvancedTexture>(bytes, true);
        });
    }
    // No decode may be running by then: the threads that decode are joined,
    // or their work has ended.
    ~DecodeGate() {
        Open();
        Charadix::DeckImage::SetDecoderForTests(nullptr);
    }
    DecodeGate(const DecodeGate&) = delete;
    DecodeGate& operator=(const DecodeGate&) = delete;

    // True once count decodes have reached the gate (bounded in wall time).
    bool WaitForEntered(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return entered_ >= count; });
    }
    int entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    void Enter() {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        // Bounded, so that a test that fails never hangs.
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return open_; });
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

}  // namespace DeckLoadingTests
