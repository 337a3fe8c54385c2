#include "library/level_management/LevelManagementInstaller.h"

#include <stdexcept>

#include "library/level_management/AbstractProgressionHandler.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::LevelManagement {

using NonAssembly::LevelManagement::Controller::AbstractProgressionHandler;
using NonAssembly::LevelManagement::Controller::PelloryProgressionHandler;

void LevelManagementInstaller::ReadFields(Platform::FieldReader& fields) {
    std::string jsonPath;
    const nlohmann::json* settings = fields.ReadJson("levelManagementSettings", &jsonPath);
    if (settings == nullptr) return;
    if (settings->is_string()) {
        settingsFile_ = settings->get<std::string>();
        if (!Platform::DataPath::IsSafe(settingsFile_)) fields.Fail(jsonPath, "'" + settingsFile_ + "' is not a safe data path");
    } else if (settings->is_object()) {
        Platform::FieldReader record(*settings, fields.File(), jsonPath, nullptr);
        levelManagementSettings_->ReadFields(record);
        record.RejectUnread();
    } else {
        fields.Fail(jsonPath, "expected the settings or the data path of a settings file");
    }
}

void LevelManagementInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    const Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("LevelManagementInstaller: the container belongs to no engine");
    const auto document = Platform::JsonFile::Read(
        Platform::DataPath::Resolve(engine->GetApplication().DataFolder(), settingsFile_), settingsFile_);
    if (!document.is_object()) throw Platform::DataFileError(settingsFile_, "$", "expected an object");
    Platform::FieldReader fields(document, settingsFile_, "$", nullptr);
    auto settings = std::make_shared<LevelManagementSettings>();
    settings->ReadFields(fields);
    fields.RejectUnread();
    levelManagementSettings_ = std::move(settings);
    settingsFile_.clear();
}

void LevelManagementInstaller::InstallBindings(Platform::DiContainer& container) {
    if (!settingsFile_.empty()) ReadSettingsFile(container);
    container.Bind<AbstractProgressionHandler>()
        .To<PelloryProgressionHandler>()
        .FromNewComponentOnNewObject()
        .UnderGroup(Group)
        .AsSingle();
    container.Bind<LevelManagementSettings>().FromInstance(levelManagementSettings_);
}

} // namespace Vornkit::Assembly::LevelManagement
