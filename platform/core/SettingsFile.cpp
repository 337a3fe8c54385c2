#include "platform/core/SettingsFile.h"

#include "platform/core/Application.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/JsonFile.h"

namespace Platform {

nlohmann::json SettingsFile::ReadObject(const Application& application, const std::string& dataPath) {
    nlohmann::json document = JsonFile::Read(DataPath::Resolve(application.DataFolder(), dataPath), dataPath);
    if (!document.is_object()) throw DataFileError(dataPath, "$", "expected an object");
    return document;
}

std::string SettingsFile::DataPathOf(const FieldReader& fields, const nlohmann::json& value,
                                     const std::string& jsonPath) {
    if (!value.is_string()) fields.Fail(jsonPath, "expected the settings or the data path of a settings file");
    const std::string path = value.get<std::string>();
    if (!DataPath::IsSafe(path)) fields.Fail(jsonPath, "'" + path + "' is not a safe data path");
    return path;
}

} // namespace Platform
