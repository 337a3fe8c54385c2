/*
 * Falls back from a file's current version to the one last given to Keep. Read goes through the
 * cache and consults good_ on a DataFileError; a caller whose build fails asks LastGood itself,
 * passing the failed document.
 */
#include "platform/core/LastGoodJsonFiles.h"

#include "platform/core/DataFileError.h"

namespace Platform {

LastGoodJsonFiles::Reading LastGoodJsonFiles::Read(const std::filesystem::path& path, const std::string& displayName) {
    try {
        return {files_.Read(path, displayName), {}};
    } catch (const DataFileError& error) {
        auto good = LastGood(path, nullptr);
        // With nothing to fall back to, the original error goes on to the caller.
        if (!good) throw;
        return {std::move(good), error.what()};
    }
}

void LastGoodJsonFiles::Keep(const std::filesystem::path& path, std::shared_ptr<const nlohmann::json> document) {
    std::lock_guard lock(mutex_);
    good_[path.string()] = std::move(document);
}

std::shared_ptr<const nlohmann::json> LastGoodJsonFiles::LastGood(
    const std::filesystem::path& path, const std::shared_ptr<const nlohmann::json>& unlike) const {
    std::lock_guard lock(mutex_);
    const auto it = good_.find(path.string());
    // Compares pointers, not contents: the cache hands out the same pointer while the bytes are
    // unchanged, so a kept version that fails is recognised.
    if (it == good_.end() || it->second == unlike) return nullptr;
    return it->second;
}

std::string LastGoodJsonFiles::FallbackNote(const std::string& displayName, const std::string& reason) {
    return displayName + " is broken (" + reason + "); the last good version is used";
}

} // namespace Platform
