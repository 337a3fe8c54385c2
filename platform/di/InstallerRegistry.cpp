/*
 * Turns one JSON entry into an installer: checks the entry's shape, looks up the maker registered
 * under its type, and lets that maker read the fields.
 */
#include "platform/di/InstallerRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/core/DataFileError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace Platform {

InstallerRegistry& InstallerRegistry::Of(Engine& engine) { return engine.GetSystem<InstallerRegistry>(); }

std::shared_ptr<Installer> InstallerRegistry::Create(const nlohmann::json& entry, const std::string& file,
                                                     const std::string& jsonPath) const {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        throw DataFileError(file, jsonPath, "expected {\"type\": ..., \"fields\": {...}}");
    }
    // A misspelled key such as "field" fails here with its own path instead of being silently
    // ignored.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields")
            throw DataFileError(file, jsonPath + "." + it.key(), "is not a known key");
    }
    const std::string type = entry["type"].get<std::string>();
    const auto maker = makers_.find(type);
    if (maker == makers_.end()) throw DataFileError(file, jsonPath + ".type", "unknown installer type '" + type + "'");
    // Stands in when an entry has no "fields", so the maker gets a reader either way.
    static const nlohmann::json kNoFields = nlohmann::json::object();
    const auto fields = entry.find("fields");
    FieldReader reader(fields == entry.end() ? kNoFields : *fields, file, jsonPath + ".fields", nullptr);
    std::shared_ptr<Installer> installer = maker->second(reader);
    // Has to follow the maker, because ReadFields consumes its fields during that call.
    reader.RejectUnread();
    return installer;
}

} // namespace Platform
