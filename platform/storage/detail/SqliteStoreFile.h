#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/storage/StoreFailure.h"
#include "platform/storage/detail/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::detail {

// A failure of the file, with the message naming it and why, in the words a player is shown.
class StoreFileError : public std::runtime_error {
public:
    StoreFileError(StoreFailure::Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}
    StoreFailure::Reason Reason() const { return reason_; }
    StoreFailure Failure() const { return {reason_, what()}; }

private:
    StoreFailure::Reason reason_;
};

// The file is not a store of ours: not a database, damaged pages, or another schema.
class DamagedStoreFile : public StoreFileError {
public:
    explicit DamagedStoreFile(const std::string& message) : StoreFileError(StoreFailure::Reason::Other, message) {}
};

// One change of a flush: the key and its new value, or no value for a deletion. It owns its bytes,
// as the writer thread commits it while the game goes on changing the store.
struct StoreChange {
    std::string key;
    std::optional<StoredValue> value;
};

// The SQLite file behind the key-value store. Table kv(k BLOB PRIMARY KEY, t INTEGER, v) without
// row ids, in WAL mode with synchronous=FULL: a committed flush survives a kill at any moment and
// a power cut. The log is checkpointed every 16 pages, so it stays small. Keys and texts are
// stored as blobs, so any bytes (NUL included) round-trip. The type tag t is 1 for an int
// (INTEGER), 2 for a float (REAL; SQLite turns a NaN into NULL) and 3 for a text (BLOB). The file
// carries application_id 0x54534B56 and user_version 1. Every key and value reaches SQLite as a
// bound parameter of a statement prepared once.
//
// Errors: DamagedStoreFile when the file is not a valid store; StoreFileError naming the file and
// the cause for every other failure (cannot open, locked, disk full, ...).
//
// Made and read on one thread, then handed to the store's writer thread, which alone writes it.
class SqliteStoreFile {
public:
    // Opens the store at `path`, creating an empty one when there is no file. Checks that an
    // existing file is a store of ours and intact before anything is read.
    explicit SqliteStoreFile(std::filesystem::path path);
    ~SqliteStoreFile();
    SqliteStoreFile(const SqliteStoreFile&) = delete;
    SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Calls `visit` for every stored entry. A row that this code could not have written (a value
    // that is not of its type, an unknown type) is passed to `skip` with the reason instead; its key
    // is empty when the key itself is not a text.
    void ReadAll(const std::function<void(std::string key, StoredValue value)>& visit,
                 const std::function<void(std::string key, std::string_view why)>& skip);

    // Writes the changes in one transaction (after deleting everything when `clearFirst`). On any
    // failure the transaction is rolled back and the file keeps its previous state.
    void Write(bool clearFirst, std::span<const StoreChange> changes);

    // Moves a damaged file (and its write-ahead log) next to itself under a name with the time,
    // "<name>.damaged-YYYYMMDD-HHMMSS", and returns that name. The caller keeps no handle open.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

private:
    static void CreateEmpty(const std::filesystem::path& path);
    static void BuildSchema(const std::filesystem::path& path);
    static void CheckFolderIsWritable(const std::filesystem::path& path);
    void Open();
    void CheckIsOurStore();
    void Prepare();
    void Close();
    [[noreturn]] void Fail(int code, std::string_view doing) const;
    [[noreturn]] static void FailWith(int code, int systemErrno, const std::string& message);
    void WriteOnce(bool clearFirst, std::span<const StoreChange> changes);
    void Connect();
    void ReconnectIfReadOnly();
    void Check(int code, std::string_view doing) const;
    void Exec(const char* sql, std::string_view doing);
    void Run(sqlite3_stmt* statement, std::string_view doing);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

} // namespace Platform::detail
