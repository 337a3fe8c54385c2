#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"

namespace Platform {

class Application;

// Settings records kept in files of the application's data folder (the shape the authoring tools
// write), or given in place in scene data.
class SettingsFile {
public:
    // Reads the record at `dataPath` below the data folder: a JSON object whose fields are the
    // record's. Throws std::invalid_argument for an unsafe path, DataFileError naming the file (and
    // the JSON path of a bad value) for a missing or bad file or an unknown field.
    template <ReadableRecord T>
    static std::shared_ptr<T> Read(const Application& application, const std::string& dataPath) {
        const nlohmann::json document = ReadObject(application, dataPath);
        FieldReader fields(document, dataPath, "$", nullptr);
        auto record = std::make_shared<T>();
        record->ReadFields(fields);
        fields.RejectUnread();
        return record;
    }

    // Reads field `name` of scene data that holds a record either in place (read into `record` now)
    // or as the data path of a settings file (kept in `file`, to be read with Read when needed).
    // Anything else, or an unsafe path, fails with DataFileError naming the field.
    template <ReadableRecord T>
    static void ReadField(FieldReader& fields, std::string_view name, T& record, std::string& file) {
        std::string jsonPath;
        const nlohmann::json* value = fields.ReadJson(name, &jsonPath);
        if (value == nullptr) return;
        if (value->is_object()) {
            FieldReader nested(*value, fields.File(), jsonPath, nullptr);
            record.ReadFields(nested);
            nested.RejectUnread();
            return;
        }
        file = DataPathOf(fields, *value, jsonPath);
    }

private:
    static nlohmann::json ReadObject(const Application& application, const std::string& dataPath);
    static std::string DataPathOf(const FieldReader& fields, const nlohmann::json& value, const std::string& jsonPath);
};

} // namespace Platform
