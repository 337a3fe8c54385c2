#include "platform/storage/KeyValueStore.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/storage/detail/SqliteStoreFile.h"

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

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Log& log) : path_(std::move(file)), log_(log) {}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const detail::StoredValue* value = Find(key);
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
    changedKeys_.clear();
    clearPending_ = true;
}

std::size_t KeyValueStore::Count() {
    EnsureOpen();
    return entries_.size();
}

void KeyValueStore::Flush() {
    if (!HasPendingChanges()) return;
    changeBuffer_.clear();
    changeBuffer_.reserve(changedKeys_.size());
    for (const std::string& key : changedKeys_) {
        auto it = entries_.find(key);
        changeBuffer_.push_back({key, it != entries_.end() ? &it->second : nullptr});
    }
    file_->Write(clearPending_, changeBuffer_);
    changeBuffer_.clear();
    changedKeys_.clear();
    clearPending_ = false;
}

const detail::StoredValue* KeyValueStore::Find(std::string_view key) {
    EnsureOpen();
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
}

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

void KeyValueStore::MarkChanged(std::string_view key) {
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

void KeyValueStore::EnsureOpen() {
    if (file_ != nullptr) return;
    OpenOrReplaceDamaged();
}

void KeyValueStore::OpenOrReplaceDamaged() {
    try {
        OpenFile();
        return;
    } catch (const detail::DamagedStoreFile& damage) {
        const std::filesystem::path aside = detail::SqliteStoreFile::MoveAside(path_);
        std::string_view reason = damage.what();
        if (reason.starts_with(kMessagePrefix)) reason.remove_prefix(kMessagePrefix.size());
        log_.Error(fmt::format(
            "KeyValueStore: the store file '{}' is damaged ({}); moved it to '{}' and started with an empty store",
            path_.string(), reason, aside.string()));
    }
    OpenFile();
}

// Takes the file and its entries only when both are whole: a failure leaves the store unopened.
void KeyValueStore::OpenFile() {
    auto file = std::make_unique<detail::SqliteStoreFile>(path_);
    Entries loaded;
    file->ReadAll(
        [&](std::string key, detail::StoredValue value) { loaded.insert_or_assign(std::move(key), std::move(value)); });
    file_ = std::move(file);
    entries_ = std::move(loaded);
}

} // namespace Platform
