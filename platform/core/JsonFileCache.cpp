/*
 * Finds a path's kept document by comparing bytes and parses when they differ, locking the map
 * once for the lookup and again for the store.
 */
#include "platform/core/JsonFileCache.h"

#include "platform/core/JsonFile.h"

namespace Platform {

std::shared_ptr<const nlohmann::json> JsonFileCache::Read(const std::filesystem::path& path,
                                                          const std::string& displayName) {
    std::string bytes = JsonFile::ReadText(path, displayName);
    const std::string key = path.string();
    {
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end() && it->second.bytes == bytes) return it->second.document;
    }
    // Parsed outside the lock: reads of other files go on meanwhile.
    auto document = JsonFile::ParseShared(bytes, displayName);
    std::lock_guard lock(mutex_);
    // Threads that miss together each parse, and the last one here is kept; documents handed out
    // earlier live on through their shared pointers.
    entries_[key] = Entry{std::move(bytes), document};
    return document;
}

} // namespace Platform
