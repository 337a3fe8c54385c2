#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/storage/detail/StoredValue.h"

namespace Platform {

class Engine;
class Log;

namespace detail {
class SqliteStoreFile;
struct StoreChange;
} // namespace detail

// The persistent key-value store: ints, floats and texts by key. Values live in memory; Flush()
// writes what changed since the last flush to an SQLite file in one transaction, so a crash or
// kill at any moment leaves the last flushed state whole. The file is opened on first use.
//
// Keys and texts are any bytes (NUL, quotes and non-ASCII included) and come back exactly.
// A key holds one type at a time: setting it with another type replaces the value, and reading
// it as another type returns the default (an int is not read as a float, nor a float as text).
//
// A damaged file (not a database, damaged pages, a foreign schema) is reported as a log error
// naming the file, moved aside as "<file>.damaged-<UTC time>" for the user, and replaced by an
// empty store. Other failures of the file (it cannot be created, the disk is full) throw
// std::runtime_error naming the file; the values in memory are kept and the next flush retries.
class KeyValueStore {
public:
    // The store file's name inside the user data folder.
    static constexpr const char* kFileName = "store.sqlite";

    // A store kept in `file`, reporting to `log` (which must outlive it). Touches no file yet.
    KeyValueStore(std::filesystem::path file, Log& log);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The engine's store, in its user data folder (made where the engine is assembled), flushed
    // when the application pauses or quits and when the engine ends.
    static KeyValueStore& Of(Engine& engine);

    const std::filesystem::path& FilePath() const { return path_; }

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

    // Writes the changes since the last flush in one transaction. With nothing changed it does
    // no I/O. Throws std::runtime_error naming the file when the write fails; the changes stay
    // pending then.
    void Flush();

    // Whether there are changes that Flush() would write.
    bool HasPendingChanges() const { return clearPending_ || !changedKeys_.empty(); }
    // The number of keys held.
    std::size_t Count();

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, detail::StoredValue, KeyHash, std::equal_to<>>;

    void EnsureOpen();
    void OpenOrReplaceDamaged();
    void OpenFile();
    const detail::StoredValue* Find(std::string_view key);
    void Set(std::string_view key, detail::StoredValue&& value);
    void MarkChanged(std::string_view key);

    std::filesystem::path path_;
    Log& log_;
    std::unique_ptr<detail::SqliteStoreFile> file_;
    Entries entries_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> changedKeys_;
    bool clearPending_ = false;
    std::vector<detail::StoreChange> changeBuffer_;
};

} // namespace Platform
