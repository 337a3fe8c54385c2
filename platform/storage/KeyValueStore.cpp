#include "platform/storage/KeyValueStore.h"

#include <cstdint>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/storage/detail/SqliteStoreFile.h"
#include "platform/storage/detail/StoreWriter.h"

namespace Platform {
namespace {

constexpr std::string_view kMessagePrefix = "KeyValueStore: ";

// Floats compare by their bits: a NaN equals itself and -0 differs from 0, so an unchanged
// value is recognised and a changed one never is missed.
bool SameValue(const detail::StoredValue& a, const detail::StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<1>(&a)) return std::memcmp(f, &std::get<1>(b), sizeof(float)) == 0;
    return a == b;
}

std::string_view WithoutPrefix(std::string_view message) {
    if (message.starts_with(kMessagePrefix)) message.remove_prefix(kMessagePrefix.size());
    return message;
}

} // namespace

// The batch the writer has, with what it takes to settle it or to make its changes pending again.
struct KeyValueStore::InFlight {
    Promise<void> promise;
    std::uint64_t ticket = 0;
    bool clearFirst = false;
    std::vector<std::string> keys;
};

KeyValueStore::KeyValueStore(std::string file, Log& log) : path_(std::move(file)), log_(log) {}

KeyValueStore::~KeyValueStore() {
    WaitForWrites();
    writer_.reset();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const detail::StoredValue* value = Find(key);
    // A key holding another type gives null here, so the caller gets the default and no conversion
    // is tried.
    const int* stored = value != nullptr ? std::get_if<0>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    const detail::StoredValue* value = Find(key);
    const float* stored = value != nullptr ? std::get_if<1>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const detail::StoredValue* value = Find(key);
    const std::string* stored = value != nullptr ? std::get_if<2>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, detail::StoredValue(std::in_place_index<0>, value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, detail::StoredValue(std::in_place_index<1>, value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // Compared before a copy is made: saving an unchanged text allocates nothing.
    if (const detail::StoredValue* stored = Find(key)) {
        if (const std::string* text = std::get_if<2>(stored); text != nullptr && *text == value) return;
    }
    Set(key, detail::StoredValue(std::in_place_index<2>, std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) { return Find(key) != nullptr; }

void KeyValueStore::DeleteKey(std::string_view key) {
    EnsureOpen();
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    MarkChanged(key);
}

void KeyValueStore::DeleteAll() {
    EnsureOpen();
    if (entries_.empty() && !HasPendingChanges()) return;
    entries_.clear();
    // The clear covers these earlier changes; keys set from now on are noted afresh beside the
    // flag.
    changedKeys_.clear();
    clearPending_ = true;
}

std::size_t KeyValueStore::Count() {
    EnsureOpen();
    return entries_.size();
}

// --- writing ---------------------------------------------------------------------------------

Promise<void> KeyValueStore::Flush() {
    const std::uint64_t ticket = ++requested_;
    if (unusable_) {
        settled_ = ticket;
        return Promise<void>::Rejected(detail::StoreFileError(unusable_->reason, unusable_->message));
    }
    if (!HasPendingChanges()) {
        if (waiting_) {
            waitingTicket_ = ticket;
            return *waiting_;
        }
        if (inFlight_ != nullptr) {
            // Everything up to this call is in the batch being written.
            inFlight_->ticket = ticket;
            return inFlight_->promise;
        }
        settled_ = ticket;
        return Promise<void>::Resolved();
    }
    if (!waiting_) waiting_.emplace();
    waitingTicket_ = ticket;
    Promise<void> promise = *waiting_;
    if (inFlight_ == nullptr) HandOver(*std::exchange(waiting_, std::nullopt));
    return promise;
}

void KeyValueStore::FlushAndWait() {
    Flush();
    WaitForWrites();
}

void KeyValueStore::WaitForWrites() {
    while (inFlight_ != nullptr) {
        Settle(writer_->WaitForOutcome());
        if (inFlight_ == nullptr && waiting_) HandOver(*std::exchange(waiting_, std::nullopt));
    }
}

void KeyValueStore::SettleWrites() {
    if (inFlight_ != nullptr) {
        std::optional<StoreFailure> failure;
        if (!writer_->TryTakeOutcome(failure)) return;
        Settle(failure);
    }
    // A callback of the settled flush may have started the next one.
    if (inFlight_ == nullptr && waiting_) HandOver(*std::exchange(waiting_, std::nullopt));
}

void KeyValueStore::HandOver(Promise<void> promise) {
    auto inFlight = std::make_unique<InFlight>();
    inFlight->promise = promise;
    inFlight->ticket = waitingTicket_;
    inFlight->clearFirst = clearPending_;
    detail::StoreBatch batch;
    batch.clearFirst = clearPending_;
    batch.changes.reserve(changedKeys_.size());
    inFlight->keys.reserve(changedKeys_.size());
    for (const std::string& key : changedKeys_) {
        auto it = entries_.find(key);
        batch.changes.push_back({key, it != entries_.end() ? std::optional(it->second) : std::nullopt});
        inFlight->keys.push_back(key);
    }
    changedKeys_.clear();
    clearPending_ = false;
    inFlight_ = std::move(inFlight);
    writer_->Start(std::move(batch));
}

// Runs the promise's callbacks last: they may change and flush the store again.
void KeyValueStore::Settle(const std::optional<StoreFailure>& failure) {
    std::unique_ptr<InFlight> done = std::move(inFlight_);
    settled_ = std::max(settled_, done->ticket);
    if (failure) {
        // Pending again, under their current values: the next flush writes them.
        if (done->clearFirst) clearPending_ = true;
        for (const std::string& key : done->keys) MarkChanged(key);
        ReportFailure(*failure);
        done->promise.Reject(detail::StoreFileError(failure->reason, failure->message));
        return;
    }
    if (failing_) {
        failing_ = false;
        log_.Warning(fmt::format("KeyValueStore: saving to '{}' works again; every change is on disk", path_));
        saveRecovered_.Raise();
    }
    done->promise.Resolve();
}

void KeyValueStore::ReportFailure(const StoreFailure& failure) {
    if (failing_) return;
    failing_ = true;
    log_.Error(fmt::format("{}; the game goes on, keeps the values in memory and saves them at the next save",
                           failure.message));
    saveFailed_.Raise(failure);
}

void KeyValueStore::MarkChanged(std::string_view key) {
    // A key set three times between flushes is noted once and written with its latest value.
    // Searching by view first builds a string only for a key not yet noted.
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

// --- reading and opening -----------------------------------------------------------------------

const detail::StoredValue* KeyValueStore::Find(std::string_view key) {
    EnsureOpen();
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
}

// Stores the value and notes the key, unless the same value of the same type is already there; a
// repeated save then causes no write.
void KeyValueStore::Set(std::string_view key, detail::StoredValue&& value) {
    EnsureOpen();
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    MarkChanged(key);
}

void KeyValueStore::EnsureOpen() {
    if (opened_) return;
    opened_ = true;
    try {
        OpenOrReplaceDamaged();
    } catch (const detail::StoreFileError& error) {
        PlayOnInMemory(error.Failure());
    }
}

void KeyValueStore::OpenOrReplaceDamaged() {
    try {
        OpenFile();
        return;
    } catch (const detail::DamagedStoreFile& damage) {
        const std::filesystem::path aside = detail::SqliteStoreFile::MoveAside(path_);
        log_.Error(fmt::format(
            "KeyValueStore: the store file '{}' is damaged ({}); moved it to '{}' and started with an empty store",
            path_, WithoutPrefix(damage.what()), aside.string()));
    }
    OpenFile();
}

// Takes the file and its entries only when both are whole: a failure leaves the store unopened.
void KeyValueStore::OpenFile() {
    auto file = std::make_unique<detail::SqliteStoreFile>(path_);
    Entries loaded;
    std::vector<std::string> dropped;
    file->ReadAll(
        [&](std::string key, detail::StoredValue value) { loaded.insert_or_assign(std::move(key), std::move(value)); },
        [&](std::string key, std::string_view why) {
            log_.Error(fmt::format("KeyValueStore: '{}' holds an entry '{}' that is {}; dropped it and kept the others",
                                   path_, key, why));
            if (!key.empty()) dropped.push_back(std::move(key));
        });
    entries_ = std::move(loaded);
    // Deleted from the file with the next flush, so the report is not repeated every run.
    for (const std::string& key : dropped) MarkChanged(key);
    writer_ = std::make_unique<detail::StoreWriter>(std::move(file), path_);
}

// With no file yet the writer makes it at a later flush; a file that is there but cannot be used is
// left exactly as it is, as writing over it could lose what it holds.
void KeyValueStore::PlayOnInMemory(const StoreFailure& failure) {
    std::error_code error;
    const bool fileThere = std::filesystem::exists(path_, error) || error;
    StoreFailure reported = failure;
    if (fileThere) {
        unusable_ = failure;
        reported.message += "; the game plays on without saving";
    } else {
        writer_ = std::make_unique<detail::StoreWriter>(nullptr, path_);
        reported.message += "; the game plays on and tries to create it again at every save";
    }
    failing_ = true;
    log_.Error(reported.message);
    saveFailed_.Raise(reported);
}

} // namespace Platform
