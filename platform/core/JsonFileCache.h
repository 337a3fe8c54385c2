#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// Parsed JSON files, kept with the bytes they were parsed from. Every read reads the file again and
// hands out the kept document only when the bytes are the same as last time, so a file rewritten on
// disk is parsed afresh: reading is cheap next to parsing. Safe to use from several threads.
class JsonFileCache {
public:
    // As JsonFile::Read, with the same errors; a file that fails to parse is not kept.
    std::shared_ptr<const nlohmann::json> Read(const std::filesystem::path& path, const std::string& displayName);

private:
    struct Entry {
        std::string bytes;
        std::shared_ptr<const nlohmann::json> document;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_; // by the file's path
};

} // namespace Platform
