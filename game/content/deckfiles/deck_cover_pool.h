#pragma once
// Deck covers decoded on worker threads ahead of the folder reads that show
// them, and the folders' listings and "data.json" gathered there too. The deck loading queues a deck's folder read and hands the read its
// cover's decode at the same moment; the read itself still runs on the main
// thread, one deck at a time and in the queue's order, and takes the decoded
// cover when it reaches the file, waiting only when the decode has not
// ended (and decoding it itself when no worker has begun it). A cover that
// does not decode tells the read exactly what reading it there would have.

#include <memory>
#include <optional>
#include <string>

#include "engine/system/worker_pool.h"
#include "game/content/deckfiles/deck_folder_listing.h"
#include "game/content/deckfiles/deck_image.h"

namespace Charadix {

class DeckCoverPool {
  public:
    // More threads than this gain nothing over the few dozen covers of a
    // start, and only take memory.
    static constexpr int kMaxThreads = 8;

    // One decode, handed to the one read that takes it; dropping it untaken
    // drops the decode when no thread has begun it.
    class Pending {
      public:
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;
        // The file this decode reads.
        const std::string& path() const noexcept { return path_; }
        // The decoded image, or why there is none; once.
        DeckImage Take();

      private:
        friend class DeckCoverPool;
        explicit Pending(std::string path) : path_(std::move(path)) {}
        std::string path_;
        std::shared_ptr<DeckImage> image_;
        Engine::WorkerPool::JobPtr job_;
        bool taken_ = false;
    };

    // A folder's listings and "data.json" gathered ahead of its read
    // (PreparedDeckFolder), handed to that one read as a decode is.
    class PendingFolder {
      public:
        ~PendingFolder();
        PendingFolder(const PendingFolder&) = delete;
        PendingFolder& operator=(const PendingFolder&) = delete;
        const std::string& folder() const noexcept { return folder_; }
        // What was gathered (nullopt: the folder did not list); once.
        std::optional<PreparedDeckFolder> Take();

      private:
        friend class DeckCoverPool;
        explicit PendingFolder(std::string folder) : folder_(std::move(folder)) {}
        std::string folder_;
        std::shared_ptr<std::optional<PreparedDeckFolder>> prepared_;
        Engine::WorkerPool::JobPtr job_;
        bool taken_ = false;
    };

    // threads 0 or below: one fewer than the processors this process may
    // run on (the reading thread decodes too while it waits), at least one
    // and at most kMaxThreads.
    explicit DeckCoverPool(int threads = 0);

    // Starts reading and decoding the file as DeckImage::Read does, with the
    // largest side given (0: the image-side setting, read now).
    std::shared_ptr<Pending> Decode(std::string path, int maxSide = 0);
    // Starts gathering the folder's listings and its "data.json" as
    // PreparedDeckFolder::Gather does.
    std::shared_ptr<PendingFolder> Prepare(std::string folder, std::string dataJsonName);
    // A cover decoded already (while the folder it lies in was checked),
    // handed to the read of that file as a decode of it would be.
    static std::shared_ptr<Pending> Decoded(std::string path, DeckImage image);
    int threadCount() const noexcept { return pool_.threadCount(); }

    // The decodes begun while one is alive start together at its end, so
    // that the thread handing out a start's covers is not put off its
    // processor by the worker each one would wake.
    class Batch {
      public:
        explicit Batch(DeckCoverPool& pool) : batch_(pool.pool_) {}

      private:
        Engine::WorkerPool::Batch batch_;
    };

  private:
    Engine::WorkerPool pool_;
};

}  // namespace Charadix
