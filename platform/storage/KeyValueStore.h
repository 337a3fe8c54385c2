#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/events/Event.h"
#include "platform/promise/Promise.h"
#include "platform/storage/StoreFailure.h"
#include "platform/storage/detail/StoredValue.h"

namespace Platform {

class Engine;
class Log;

namespace detail {
class StoreWriter;
struct StoreBatch;
} // namespace detail

// The persistent key-value store: ints, floats and texts by key. Values live in memory; Flush()
// hands what changed since the last flush to a writer thread, which commits it to an SQLite file
// in one transaction (synchronous=FULL), so a crash or kill at any moment leaves the last
// committed state whole and no frame waits for the disk. The file is opened on first use.
//
// Keys and texts are any bytes (NUL, quotes and non-ASCII included) and come back exactly.
// A key holds one type at a time: setting it with another type replaces the value, and reading
// it as another type returns the default (an int is not read as a float, nor a float as text).
//
// Faults never stop the caller; each is reported as a log error naming the file and the cause:
// - A damaged file (not a database, damaged pages, a foreign schema) is moved aside as
//   "<file>.damaged-<UTC time>" for the user and replaced by an empty store.
// - An entry that cannot be read as its type is dropped alone (and deleted at the next flush);
//   the other entries are kept.
// - A file that cannot be opened (a folder in its place, a read-only folder, a full disk) leaves a
//   store in memory only. When there was no file yet, every flush tries to create it again.
// - A flush that fails keeps its changes pending, so the next flush retries them; the failure is
//   reported once (SaveFailed), and SaveRecovered is raised once a flush works again.
//
// Everything but the writer runs on the caller's (main) thread; promises settle there, in
// SettleWrites() or FlushAndWait().
class KeyValueStore {
public:
    // The store file's name inside the user data folder.
    static constexpr const char* kFileName = "store.sqlite";

    // A store kept in `file`, reporting to `log` (which must outlive it). Touches no file yet. Paths
    // are strings here so that the users of this header need not parse <filesystem>.
    KeyValueStore(std::string file, Log& log);
    // Waits for the flushes already asked for; changes never flushed are dropped.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The engine's store, in its user data folder (made where the engine is assembled), flushed
    // (and waited for) when the application pauses or quits and when the engine ends.
    static KeyValueStore& Of(Engine& engine);

    const std::string& FilePath() const { return path_; }

    // The value of `key`, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Stores the value under `key`, replacing any value of any type. Setting the value a key
    // already holds changes nothing (and leaves nothing to flush).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Whether `key` holds a value of any type.
    bool HasKey(std::string_view key);
    // Removes `key`; an absent key is no error.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // Hands the changes since the last flush to the writer (or, while it writes, has them follow
    // in one batch when it is done) and returns at once. The promise resolves when every change
    // made before the call is on disk, and is rejected with the failure when the write fails
    // (the changes stay pending then). Never throws. With nothing changed and nothing being
    // written it resolves at once and does no I/O.
    Promise<void> Flush();
    // Flush(), then waits until everything handed over is written or has failed. For pause, quit
    // and the end of a run: the moments when the process may be gone next.
    void FlushAndWait();
    // Waits until every flush asked for so far is written or has failed, settling their promises.
    void WaitForWrites();
    // Settles the flushes the writer has finished and hands over the changes waiting for it.
    // Called once a frame on the main thread; does nothing while the writer is busy.
    void SettleWrites();

    // Whether there are changes that Flush() would hand over.
    bool HasPendingChanges() const { return clearPending_ || !changedKeys_.empty(); }
    // Whether a flush is being written or waits for the writer.
    bool IsWriting() const { return inFlight_ != nullptr || waiting_.has_value(); }
    // The number of Flush() calls so far, and the number of the last one whose changes are written
    // (or failed): flush n is settled once FlushesSettled() >= n.
    std::uint64_t FlushesRequested() const { return requested_; }
    std::uint64_t FlushesSettled() const { return settled_; }
    // The number of keys held.
    std::size_t Count();

    // Raised (on the main thread) when the store cannot save: the first failure after a working
    // save or at start, once; not again until a save has worked.
    Event<const StoreFailure&>& SaveFailed() { return saveFailed_; }
    // Raised when a save works after SaveFailed.
    Event<>& SaveRecovered() { return saveRecovered_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, detail::StoredValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    struct InFlight;

    void EnsureOpen();
    void OpenOrReplaceDamaged();
    void OpenFile();
    void PlayOnInMemory(const StoreFailure& failure);
    const detail::StoredValue* Find(std::string_view key);
    void Set(std::string_view key, detail::StoredValue&& value);
    void MarkChanged(std::string_view key);
    void HandOver(Promise<void> promise);
    void Settle(const std::optional<StoreFailure>& failure);
    void ReportFailure(const StoreFailure& failure);

    std::string path_;
    Log& log_;
    bool opened_ = false;
    // Set when the store plays on in memory and will never write (the file exists but is unusable).
    std::optional<StoreFailure> unusable_;
    std::unique_ptr<detail::StoreWriter> writer_;
    Entries entries_;
    KeySet changedKeys_;
    bool clearPending_ = false;
    std::unique_ptr<InFlight> inFlight_;
    // The promise of the flushes that wait for the writer, and the last flush they cover.
    std::optional<Promise<void>> waiting_;
    std::uint64_t waitingTicket_ = 0;
    std::uint64_t requested_ = 0;
    std::uint64_t settled_ = 0;
    bool failing_ = false;
    Event<const StoreFailure&> saveFailed_;
    Event<> saveRecovered_;
};

} // namespace Platform
