#include "platform/storage/detail/SqliteStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <variant>

#include <fmt/format.h>

namespace Platform::detail {
namespace {

// "TSKV": marks the file as ours, so a database of another program is never read as a store.
constexpr int kApplicationId = 0x54534B56;
constexpr int kSchemaVersion = 1;
// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// The whole schema in one transaction. A new file needs no journal (a half-made one is never
// renamed into place) and no sync per step: it is synced once, before the rename.
std::string CreateSchemaSql() {
    return fmt::format(
        "PRAGMA journal_mode=OFF;"
        "PRAGMA synchronous=OFF;"
        "BEGIN IMMEDIATE;"
        "CREATE TABLE kv(k BLOB PRIMARY KEY NOT NULL, t INTEGER NOT NULL, v) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "COMMIT;"
        "PRAGMA journal_mode=WAL;",
        kApplicationId, kSchemaVersion);
}

// Appends to the full name and replaces no extension: "store.sqlite" with "-wal" gives
// "store.sqlite-wal", the name SQLite itself uses.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// The error_code overload does not throw for a failed removal, and callers carry on either way.
void RemoveIfPresent(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Makes a rename inside the folder durable.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The errno of a failed call, 0 when it succeeded.
int SyncFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

StoreFailure::Reason ReasonOf(int primaryCode, int systemErrno) {
    if (primaryCode == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return StoreFailure::Reason::DiskFull;
    // An I/O error often comes without the system's error number (a write to an immutable file).
    if (primaryCode == SQLITE_READONLY || primaryCode == SQLITE_PERM || primaryCode == SQLITE_CANTOPEN ||
        primaryCode == SQLITE_IOERR || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM ||
        systemErrno == EISDIR) {
        return StoreFailure::Reason::CannotWrite;
    }
    return StoreFailure::Reason::Other;
}

// SQLite's message with the system's, which often says more ("unable to open database file" is
// also what a read-only file system or a folder in the file's place gives).
std::string Explain(sqlite3* db, int code) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemErrno != 0) message += fmt::format(" ({})", std::strerror(systemErrno));
    return message;
}

// Two calls within one second give the same text; MoveAside settles that with a counter.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Finalizes a one-off statement however the scope is left.
struct FinalizeOnExit {
    // A reference, because the guard is made while the pointer is still null and the prepare call
    // fills it later. Finalizing null does nothing.
    sqlite3_stmt*& statement;
    ~FinalizeOnExit() { sqlite3_finalize(statement); }
};

// Extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT.
int PrimaryCode(int code) { return code & 0xff; }

std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return data == nullptr ? std::string_view{}
                           : std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool IsBytes(int columnType) { return columnType == SQLITE_BLOB || columnType == SQLITE_TEXT; }

// SQLITE_STATIC lets SQLite read the caller's bytes in place, so they must stay alive and
// unchanged until the statement has run. Write therefore binds each parameter anew before each
// run.
void BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // A null pointer would bind SQL NULL; an empty key or text must stay an empty blob.
    sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC);
}

} // namespace

SqliteStoreFile::SqliteStoreFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    if (std::filesystem::is_directory(path_, error)) {
        throw StoreFileError(StoreFailure::Reason::CannotWrite,
                             fmt::format("KeyValueStore: '{}' is a folder, not a store file", path_.string()));
    }
    if (!std::filesystem::exists(path_, error)) CreateEmpty(path_);
    Connect();
}

void SqliteStoreFile::Connect() {
    try {
        Open();
        CheckIsOurStore();
        // Preparing checks the table's shape, still without writing anything.
        Prepare();
        Exec("PRAGMA journal_mode=WAL", "switching to write-ahead logging");
        Exec("PRAGMA synchronous=FULL", "setting synchronous mode");
        // The log is written from its start again after each checkpoint, so this bounds its size:
        // SQLite's default (1000 pages, 4 MB) lets the log alone fill a small disk, after which
        // no commit and no checkpoint has room. The checkpoints run on the writer thread.
        Exec("PRAGMA wal_autocheckpoint=16", "limiting the log");
    } catch (...) {
        Close();
        throw;
    }
    // SQLite falls back to reading a file it may not write (an immutable file, say).
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
}

// A connection opened read-only stays so: it is made again, in case the file can be written now.
void SqliteStoreFile::ReconnectIfReadOnly() {
    if (!readOnly_) return;
    Close();
    Connect();
    if (readOnly_) {
        throw StoreFileError(StoreFailure::Reason::CannotWrite,
                             fmt::format("KeyValueStore: '{}' can be read but not written", path_.string()));
    }
}

SqliteStoreFile::~SqliteStoreFile() { Close(); }

// A new store is built under a temporary name and renamed into place, so a store file that exists
// always has its schema: an empty or schema-less file is never one of ours half made.
void SqliteStoreFile::CreateEmpty(const std::filesystem::path& path) {
    CheckFolderIsWritable(path);
    const std::filesystem::path temporary = WithSuffix(path, ".new");
    for (const char* leftover : {"", "-journal", "-wal", "-shm"}) RemoveIfPresent(WithSuffix(temporary, leftover));
    try {
        BuildSchema(temporary);
    } catch (...) {
        RemoveIfPresent(temporary);
        throw;
    }

    // A log left without its database would be replayed into the new one.
    RemoveIfPresent(WithSuffix(path, "-wal"));
    RemoveIfPresent(WithSuffix(path, "-shm"));
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveIfPresent(temporary);
        throw StoreFileError(ReasonOf(SQLITE_OK, error.value()),
                             fmt::format("KeyValueStore: cannot move '{}' to '{}': {}", temporary.string(),
                                         path.string(), error.message()));
    }
    SyncFolder(path.parent_path());
}

// SQLite says "unable to open database file" for a folder that is missing or read-only, and the
// system's error it keeps is that of its last try (opening for reading a file that is not there).
void SqliteStoreFile::CheckFolderIsWritable(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) == 0) return;
    const int problem = errno;
    throw StoreFileError(ReasonOf(SQLITE_OK, problem),
                         fmt::format("KeyValueStore: cannot create '{}': the folder '{}' cannot be written ({})",
                                     path.string(), folder.string(), std::strerror(problem)));
}

void SqliteStoreFile::BuildSchema(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
        const std::string message = Explain(db, code);
        sqlite3_close(db);
        throw StoreFileError(ReasonOf(PrimaryCode(code), systemErrno),
                             fmt::format("KeyValueStore: cannot create '{}': {}", path.string(), message));
    }
    // Closing removes the empty log: everything is in the one file, which is synced once.
    sqlite3_close(db);
    if (const int failed = SyncFile(path); failed != 0) {
        throw StoreFileError(ReasonOf(SQLITE_OK, failed),
                             fmt::format("KeyValueStore: cannot sync '{}': {}", path.string(), std::strerror(failed)));
    }
}

void SqliteStoreFile::Open() {
    // Without the create flag a missing file is an error and no empty database appears. If opening
    // fails with db_ set, Fail takes its message from it and the constructor's Close releases it.
    const int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) Fail(code, "opening");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

// Reads only: a file that turns out not to be ours is moved aside exactly as it was found.
void SqliteStoreFile::CheckIsOurStore() {
    auto readInt = [this](const char* sql, std::string_view doing) {
        sqlite3_stmt* statement = nullptr;
        FinalizeOnExit guard{statement};
        Check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), doing);
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW) Fail(code, doing);
        return sqlite3_column_int(statement, 0);
    };
    const int applicationId = readInt("PRAGMA application_id", "reading the application id");
    const int version = readInt("PRAGMA user_version", "reading the schema version");
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        throw DamagedStoreFile(
            fmt::format("KeyValueStore: '{}' is not a key-value store (application id {:#x}, version {})",
                        path_.string(), static_cast<unsigned>(applicationId), version));
    }

    sqlite3_stmt* statement = nullptr;
    FinalizeOnExit guard{statement};
    Check(sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr), "checking integrity");
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) Fail(code, "checking integrity");
    const std::string verdict(ColumnBytes(statement, 0));
    if (verdict != "ok") {
        throw DamagedStoreFile(
            fmt::format("KeyValueStore: '{}' failed its integrity check: {}", path_.string(), verdict));
    }
}

void SqliteStoreFile::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code == SQLITE_OK) return;
        if (PrimaryCode(code) == SQLITE_ERROR) {
            throw DamagedStoreFile(fmt::format("KeyValueStore: '{}' does not have the store's table: {}",
                                               path_.string(), sqlite3_errmsg(db_)));
        }
        Fail(code, "preparing statements");
    };
    prepare("BEGIN IMMEDIATE", begin_);
    prepare("COMMIT", commit_);
    prepare("ROLLBACK", rollback_);
    prepare("INSERT INTO kv(k, t, v) VALUES(?1, ?2, ?3) ON CONFLICT(k) DO UPDATE SET t = excluded.t, v = excluded.v",
            upsert_);
    prepare("DELETE FROM kv WHERE k = ?1", erase_);
    prepare("DELETE FROM kv", eraseAll_);
}

// Works from any half-built state, because finalizing or closing null does nothing. Statements go
// first: sqlite3_close refuses with SQLITE_BUSY while any are left.
void SqliteStoreFile::Close() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStoreFile::Fail(int code, std::string_view doing) const {
    const int systemErrno = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    FailWith(code, systemErrno,
             fmt::format("KeyValueStore: {} failed on '{}': {}", doing, path_.string(), Explain(db_, code)));
}

void SqliteStoreFile::FailWith(int code, int systemErrno, const std::string& message) {
    const int primary = PrimaryCode(code);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw DamagedStoreFile(message);
    throw StoreFileError(ReasonOf(primary, systemErrno), message);
}

void SqliteStoreFile::Check(int code, std::string_view doing) const {
    if (code != SQLITE_OK) Fail(code, doing);
}

void SqliteStoreFile::Exec(const char* sql, std::string_view doing) {
    Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), doing);
}

// The error is read before the reset, which would clear the system's error number.
void SqliteStoreFile::Run(sqlite3_stmt* statement, std::string_view doing) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW) {
        sqlite3_reset(statement);
        return;
    }
    const int systemErrno = sqlite3_system_errno(db_);
    const std::string message =
        fmt::format("KeyValueStore: {} failed on '{}': {}", doing, path_.string(), Explain(db_, code));
    sqlite3_reset(statement);
    FailWith(code, systemErrno, message);
}

namespace {

// The value of the current row as the type its tag names, or the reason it is not one.
std::variant<StoredValue, std::string_view> ReadValue(sqlite3_stmt* statement) {
    const int valueType = sqlite3_column_type(statement, 2);
    switch (sqlite3_column_int64(statement, 1)) {
        case 1: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            if (valueType != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::string_view("not a 32-bit integer");
            }
            return StoredValue(std::in_place_index<0>, static_cast<int>(value));
        }
        case 2: {
            // SQLite keeps a NaN as NULL.
            const double value = valueType == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                          : sqlite3_column_double(statement, 2);
            if ((valueType != SQLITE_FLOAT && valueType != SQLITE_NULL) ||
                (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                return std::string_view("not a float");
            }
            return StoredValue(std::in_place_index<1>, static_cast<float>(value));
        }
        case 3:
            if (!IsBytes(valueType)) return std::string_view("not a text");
            return StoredValue(std::in_place_index<2>, std::string(ColumnBytes(statement, 2)));
        default:
            return std::string_view("of an unknown type");
    }
}

} // namespace

void SqliteStoreFile::ReadAll(const std::function<void(std::string key, StoredValue value)>& visit,
                              const std::function<void(std::string key, std::string_view why)>& skip) {
    sqlite3_stmt* statement = nullptr;
    FinalizeOnExit guard{statement};
    Check(sqlite3_prepare_v2(db_, "SELECT k, t, v FROM kv", -1, &statement, nullptr), "reading");
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!IsBytes(sqlite3_column_type(statement, 0))) {
            skip({}, "its key is not a text");
            continue;
        }
        std::string key(ColumnBytes(statement, 0));
        auto value = ReadValue(statement);
        if (auto* why = std::get_if<std::string_view>(&value)) {
            skip(std::move(key), *why);
        } else {
            visit(std::move(key), std::move(std::get<StoredValue>(value)));
        }
    }
    if (code != SQLITE_DONE) Fail(code, "reading");
}

void SqliteStoreFile::Write(bool clearFirst, std::span<const StoreChange> changes) {
    ReconnectIfReadOnly();
    WriteOnce(clearFirst, changes);
}

void SqliteStoreFile::WriteOnce(bool clearFirst, std::span<const StoreChange> changes) {
    Run(begin_, "starting a flush");
    try {
        if (clearFirst) Run(eraseAll_, "deleting all entries");
        for (const StoreChange& change : changes) {
            if (!change.value) {
                BindBytes(erase_, 1, change.key);
                Run(erase_, "deleting an entry");
                continue;
            }
            BindBytes(upsert_, 1, change.key);
            sqlite3_bind_int(upsert_, 2, static_cast<int>(change.value->index()) + 1);
            if (const int* i = std::get_if<0>(&*change.value))
                sqlite3_bind_int(upsert_, 3, *i);
            else if (const float* f = std::get_if<1>(&*change.value))
                sqlite3_bind_double(upsert_, 3, *f);
            else
                BindBytes(upsert_, 3, std::get<2>(*change.value));
            Run(upsert_, "writing an entry");
        }
        Run(commit_, "committing a flush");
    } catch (...) {
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        throw;
    }
}

std::filesystem::path SqliteStoreFile::MoveAside(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        throw StoreFileError(ReasonOf(SQLITE_OK, error.value()),
                             fmt::format("KeyValueStore: cannot move the damaged '{}' to '{}': {}", path.string(),
                                         aside.string(), error.message()));
    }
    // The logs travel with the file, under the names SQLite looks for next to it.
    for (const char* log : {"-wal", "-journal"}) {
        if (std::filesystem::exists(WithSuffix(path, log)))
            std::filesystem::rename(WithSuffix(path, log), WithSuffix(aside, log), error);
    }
    RemoveIfPresent(WithSuffix(path, "-shm"));
    SyncFolder(path.parent_path());
    return aside;
}

} // namespace Platform::detail
