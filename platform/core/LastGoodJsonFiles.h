#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/JsonFileCache.h"
#include "platform/core/JsonFileReading.h"

namespace Platform {

// Data files that designers rewrite while the game runs: every read sees the file as it is now,
// and a file that has been made unreadable keeps its last good version in use. A version is good
// once its user has built something from it (Keep); a file that cannot be read or parsed, or whose
// new version fails to build, falls back to it. Safe to use from several threads.
class LastGoodJsonFiles {
public:
    using Reading = JsonFileReading;

    // The file as it is now; a file that cannot be read or parsed hands out its last good version
    // with the reason, or, with none, throws DataFileError as JsonFile::Read.
    Reading Read(const std::filesystem::path& path, const std::string& displayName);
    // `document` of `path` built: it is the version to fall back to from now on.
    void Keep(const std::filesystem::path& path, std::shared_ptr<const nlohmann::json> document);
    // The last good version, or null; never the same as `unlike` (a version cannot replace itself).
    std::shared_ptr<const nlohmann::json> LastGood(const std::filesystem::path& path,
                                                   const std::shared_ptr<const nlohmann::json>& unlike) const;

    // "<name> is broken (<reason>); the last good version is used"
    static std::string FallbackNote(const std::string& displayName, const std::string& reason);

private:
    JsonFileCache files_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> good_; // by the file's path
};

} // namespace Platform
