#include "_Game/Scripts/Settings/SettingsInstaller.h"

#include <cassert>
#include <stdexcept>

#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void SettingsInstaller::SetSettings(std::shared_ptr<Settings> settings) {
    assert(settings && "SettingsInstaller binds a record");
    settings_ = std::move(settings);
    settingsFile_.clear();
}

void SettingsInstaller::ReadFields(Platform::FieldReader& fields) {
    std::string jsonPath;
    const nlohmann::json* settings = fields.ReadJson("settings", &jsonPath);
    if (settings == nullptr) return;
    if (settings->is_string()) {
        settingsFile_ = settings->get<std::string>();
        if (!Platform::DataPath::IsSafe(settingsFile_))
            fields.Fail(jsonPath, "'" + settingsFile_ + "' is not a safe data path");
    } else if (settings->is_object()) {
        Platform::FieldReader record(*settings, fields.File(), jsonPath, nullptr);
        settings_->ReadFields(record);
        record.RejectUnread();
    } else {
        fields.Fail(jsonPath, "expected the settings or the data path of a settings file");
    }
}

void SettingsInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    const Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("SettingsInstaller: the container belongs to no engine");
    const auto document = Platform::JsonFile::Read(
        Platform::DataPath::Resolve(engine->GetApplication().DataFolder(), settingsFile_), settingsFile_);
    if (!document.is_object()) throw Platform::DataFileError(settingsFile_, "$", "expected an object");
    Platform::FieldReader fields(document, settingsFile_, "$", nullptr);
    auto settings = std::make_shared<Settings>();
    settings->ReadFields(fields);
    fields.RejectUnread();
    settings_ = std::move(settings);
    settingsFile_.clear();
}

void SettingsInstaller::InstallBindings(Platform::DiContainer& container) {
    if (!settingsFile_.empty()) ReadSettingsFile(container);
    container.Bind<Settings>().FromInstance(settings_);
}

} // namespace Tossmark
