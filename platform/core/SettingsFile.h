#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
        auto record = std::make_shared<T>();
        ReadFile(application, dataPath, [&record](FieldReader& fields) { record->ReadFields(fields); });
        return record;
    }

    // The record of a parsed settings file: the same checks and errors as Read, naming `dataPath`.
    template <ReadableRecord T>
    static std::shared_ptr<T> Read(const nlohmann::json& document, const std::string& dataPath) {
        auto record = std::make_shared<T>();
        ReadDocument(document, dataPath, [&record](FieldReader& fields) { record->ReadFields(fields); });
        return record;
    }

    // Reads field `name` of scene data that holds a record either in place (read into `record` now)
    // or as the data path of a settings file (kept in `file`, to be read with Read when needed).
    // Anything else, or an unsafe path, fails with DataFileError naming the field.
    template <ReadableRecord T>
    static void ReadField(FieldReader& fields, std::string_view name, T& record, std::string& file) {
        ReadFieldOrPath(fields, name, file, [&record](FieldReader& nested) { record.ReadFields(nested); });
    }

private:
    using ReadRecord = std::function<void(FieldReader&)>;
    static void ReadFile(const Application& application, const std::string& dataPath, const ReadRecord& read);
    static void ReadDocument(const nlohmann::json& document, const std::string& dataPath, const ReadRecord& read);
    static void ReadFieldOrPath(FieldReader& fields, std::string_view name, std::string& file, const ReadRecord& read);
};

} // namespace Platform
