/*
 * Runs cover decodes and folder gathering on worker threads and hands each result over through a
 * handle that gives it out once. Decode and Prepare create a shared result slot, submit a job that
 * fills it and return the handle; Take finishes the job and moves the result out. The slot has no
 * lock, so it may be read only after Finish. Dropping a handle cancels its job.
 */
#include "game/content/deckfiles/deck_cover_pool.h"

#include <algorithm>
#include <new>

#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace {

int PoolSize(int threads) {
    if (threads > 0) return threads;
    // With 4 usable processors this gives 3 threads, with 1 it gives 1 (0 raised to the minimum),
    // and with 16 it gives 8.
    return std::clamp(Engine::WorkerPool::UsableProcessorCount() - 1, 1, DeckCoverPool::kMaxThreads);
}

}  // namespace

DeckCoverPool::DeckCoverPool(int threads) : pool_(PoolSize(threads)) {}

std::shared_ptr<DeckCoverPool::Pending> DeckCoverPool::Decode(std::string path, int maxSide) {
    // The setting is read here, on the caller's thread, not on a worker.
    if (maxSide <= 0) maxSide = ContentSettings::Current().maxImageSide;
    // The constructor is private and open only to this class as a friend, so make_shared could not
    // call it.
    std::shared_ptr<Pending> pending(new Pending(std::move(path)));
    auto image = std::make_shared<DeckImage>();
    pending->image_ = image;
    // The job holds the slot and a copy of the path, not the handle. It can thus outlive the
    // handle, and does not keep alive the handle whose destructor would cancel it.
    pending->job_ = pool_.Submit([image, file = pending->path_, maxSide] {
        try {
            *image = DeckImage::Read(file, maxSide);
        } catch (const std::bad_alloc&) {
            // Running out of memory becomes an ordinary problem in the result, and a half-made
            // texture is dropped.
            image->texture.reset();
            image->problem = DeckImage::Problem::OutOfMemory;
            image->why = file + ": out of memory while decoding it";
        }
    });
    return pending;
}

std::shared_ptr<DeckCoverPool::PendingFolder> DeckCoverPool::Prepare(std::string folder,
                                                                    std::string dataJsonName) {
    std::shared_ptr<PendingFolder> pending(new PendingFolder(std::move(folder)));
    // The optional inside the shared slot stays empty when gathering gave nothing, which is what
    // Take then returns.
    auto prepared = std::make_shared<std::optional<PreparedDeckFolder>>();
    pending->prepared_ = prepared;
    pending->job_ = pool_.Submit(
        [prepared, folder = pending->folder_, name = std::move(dataJsonName)] {
            try {
                *prepared = PreparedDeckFolder::Gather(folder, name);
            } catch (const std::bad_alloc&) {
                // The read finds out for itself.
                prepared->reset();
            }
        });
    return pending;
}

DeckCoverPool::PendingFolder::~PendingFolder() {
    if (job_) job_->Cancel();
}

std::optional<PreparedDeckFolder> DeckCoverPool::PendingFolder::Take() {
    // A second call must stop here, since the slot is released below. Its answer looks the same as
    // a folder that did not list.
    if (taken_) return std::nullopt;
    taken_ = true;
    // After this the job no longer writes to the slot, so moving from it is free of a race.
    if (job_) job_->Finish();
    job_.reset();
    std::optional<PreparedDeckFolder> out = std::move(*prepared_);
    prepared_.reset();
    return out;
}

std::shared_ptr<DeckCoverPool::Pending> DeckCoverPool::Decoded(std::string path, DeckImage image) {
    std::shared_ptr<Pending> pending(new Pending(std::move(path)));
    // No job is set, so Take skips the wait and hands this image over directly.
    pending->image_ = std::make_shared<DeckImage>(std::move(image));
    return pending;
}

DeckCoverPool::Pending::~Pending() {
    if (job_) job_->Cancel();
}

DeckImage DeckCoverPool::Pending::Take() {
    // The first call releases image_, so a later one gets a Missing problem and does not reach the
    // null pointer.
    if (taken_) {
        DeckImage none;
        none.problem = DeckImage::Problem::Missing;
        none.why = path_ + ": already taken";
        return none;
    }
    taken_ = true;
    // Finish must precede the move below; until then a worker may still be writing the image.
    if (job_) job_->Finish();
    job_.reset();
    DeckImage out = std::move(*image_);
    image_.reset();
    return out;
}

}  // namespace Charadix
