#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/storage/StoreFailure.h"
#include "platform/storage/detail/SqliteStoreFile.h"

namespace Platform::detail {

// The changes of one flush: everything is deleted first when `clearFirst`, then each change applied.
struct StoreBatch {
    bool clearFirst = false;
    std::vector<StoreChange> changes;
};

// The store's writer thread: it commits one batch at a time to the store file, so that the commit
// and its fsync never stall the frame's thread. The caller starts a batch, goes on, and later takes
// the outcome (or waits for it). The thread starts with the first batch.
//
// Made without a file, the writer creates the store file at `createAt` with its first batch, and
// tries again with every batch until that works (the folder could not be written at start).
class StoreWriter {
public:
    StoreWriter(std::unique_ptr<SqliteStoreFile> file, std::filesystem::path createAt);
    // Waits for the batch being written, then ends the thread and closes the file.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Starts writing `batch`; only while no batch is started whose outcome is not taken.
    void Start(StoreBatch batch);
    // Whether a batch was started and its outcome not yet taken.
    bool Busy() const { return busy_; }
    // Takes the started batch's outcome if it is there: true with no failure when the batch is on
    // disk, true with the failure when it is not, false while it is still being written.
    bool TryTakeOutcome(std::optional<StoreFailure>& failure);
    // Waits until the started batch has an outcome and takes it.
    std::optional<StoreFailure> WaitForOutcome();

private:
    void Run();
    std::optional<StoreFailure> Write(const StoreBatch& batch);

    std::unique_ptr<SqliteStoreFile> file_;
    std::filesystem::path createAt_;
    // Read and written by the caller's thread only.
    bool busy_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<StoreBatch> batch_;
    bool done_ = false;
    std::optional<StoreFailure> failure_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Platform::detail
