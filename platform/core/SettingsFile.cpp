/*
 * Fills settings records from JSON by running the caller's read callback over a FieldReader, then
 * rejecting the fields it left unread. ReadFile resolves and parses a file and hands the result to
 * ReadDocument, while ReadFieldOrPath accepts either a record in place or the path of a file to
 * read later.
 */
#include "platform/core/SettingsFile.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/JsonFile.h"

namespace Platform {

namespace {

std::string DataPathOf(const FieldReader& fields, const nlohmann::json& value, const std::string& jsonPath) {
    if (!value.is_string()) fields.Fail(jsonPath, "expected the settings or the data path of a settings file");
    const std::string path = value.get<std::string>();
    if (!DataPath::IsSafe(path)) fields.Fail(jsonPath, "'" + path + "' is not a safe data path");
    return path;
}

} // namespace

void SettingsFile::ReadFile(const Application& application, const std::string& dataPath, const ReadRecord& read) {
    ReadDocument(JsonFile::Read(DataPath::Resolve(application.DataFolder(), dataPath), dataPath), dataPath, read);
}

void SettingsFile::ReadDocument(const nlohmann::json& document, const std::string& dataPath, const ReadRecord& read) {
    if (!document.is_object()) throw DataFileError(dataPath, "$", "expected an object");
    FieldReader fields(document, dataPath, "$", nullptr);
    read(fields);
    // Has to follow the callback, which decides what counts as read. A misspelt key thus fails
    // instead of silently leaving a default.
    fields.RejectUnread();
}

void SettingsFile::ReadFieldOrPath(FieldReader& fields, std::string_view name, std::string& file,
                                   const ReadRecord& read) {
    std::string jsonPath;
    const nlohmann::json* value = fields.ReadJson(name, &jsonPath);
    // With no value to read, the record and `file` both keep what they held.
    if (value == nullptr) return;
    if (value->is_object()) {
        FieldReader nested(*value, fields.File(), jsonPath, nullptr);
        read(nested);
        nested.RejectUnread();
        return;
    }
    file = DataPathOf(fields, *value, jsonPath);
}

} // namespace Platform
