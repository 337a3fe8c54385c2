/*
 * Hands batches one at a time from the calling thread to a writer thread and hands each outcome
 * back. Start parks the batch in batch_, Run takes it out, writes it and publishes failure_ and
 * done_, and TryTakeOutcome or WaitForOutcome collects these and clears busy_. One condition
 * variable serves both directions, so each waiter tests its own condition.
 */
#include "platform/storage/detail/StoreWriter.h"

#include <cassert>
#include <exception>

#include "platform/core/WorkerThreads.h"

namespace Platform::detail {

StoreWriter::StoreWriter(std::unique_ptr<SqliteStoreFile> file, std::filesystem::path createAt)
    : file_(std::move(file)), createAt_(std::move(createAt)) {}

StoreWriter::~StoreWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Start(StoreBatch batch) {
    assert(!busy_ && "StoreWriter::Start: the previous batch's outcome was not taken");
    busy_ = true;
    if constexpr (!kHasWorkerThreads) {
        // One thread only (the web build): the batch is written now, its outcome ready at once.
        failure_ = Write(batch);
        done_ = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        batch_ = std::move(batch);
        done_ = false;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

bool StoreWriter::TryTakeOutcome(std::optional<StoreFailure>& failure) {
    if (!busy_) return false;
    std::lock_guard lock(mutex_);
    if (!done_) return false;
    failure = std::move(failure_);
    // A moved-from optional still holds a value; the reset is what empties it for the next batch.
    failure_.reset();
    done_ = false;
    busy_ = false;
    return true;
}

std::optional<StoreFailure> StoreWriter::WaitForOutcome() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return done_; });
    std::optional<StoreFailure> failure = std::move(failure_);
    failure_.reset();
    done_ = false;
    busy_ = false;
    return failure;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || batch_.has_value(); });
        // Reached with no batch only when stopping, so a batch queued before the stop is still
        // written first.
        if (!batch_) return;
        StoreBatch batch = std::move(*batch_);
        batch_.reset();
        // Unlocked during the write, so that TryTakeOutcome can answer false at once instead of
        // blocking for the whole commit.
        lock.unlock();
        std::optional<StoreFailure> failure = Write(batch);
        lock.lock();
        failure_ = std::move(failure);
        done_ = true;
        wake_.notify_all();
    }
}

std::optional<StoreFailure> StoreWriter::Write(const StoreBatch& batch) {
    try {
        // If the constructor throws, file_ stays null, and that makes the next batch try again.
        if (file_ == nullptr) file_ = std::make_unique<SqliteStoreFile>(createAt_);
        file_->Write(batch.clearFirst, batch.changes);
        return std::nullopt;
    } catch (const StoreFileError& error) {
        return error.Failure();
    } catch (const std::exception& error) {
        return StoreFailure{StoreFailure::Reason::Other, error.what()};
    }
}

} // namespace Platform::detail
