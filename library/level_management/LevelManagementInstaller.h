#pragma once

#include <memory>
#include <string>

#include "library/level_management/LevelManagementSettings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::LevelManagement {

// Binds the level list settings it carries (as one shared instance) and the progression handler
// (a PelloryProgressionHandler, made on first request on a new object under "Integration
// Controllers"). In scene data the settings are given in place or as the data path of a settings
// file (as the level-list tool writes them), read when the context installs:
//   {"type": "LevelManagementInstaller", "fields": {"levelManagementSettings": {...}}}
//   {"type": "LevelManagementInstaller", "fields": {"levelManagementSettings": "_Game/Settings/Levels.json"}}
class LevelManagementInstaller final : public Platform::Installer {
public:
    static constexpr const char* Group = "Integration Controllers";

    const LevelManagementSettings& GetLevelManagementSettings() const { return *levelManagementSettings_; }

    // A bad settings field throws DataFileError naming the file and path; so does an unsafe path.
    void ReadFields(Platform::FieldReader& fields);
    // Reads a settings file first, if one is named: DataFileError naming it when it is missing or
    // bad, std::logic_error when the container belongs to no engine.
    void InstallBindings(Platform::DiContainer& container) override;

private:
    void ReadSettingsFile(Platform::DiContainer& container);

    std::string settingsFile_;
    std::shared_ptr<LevelManagementSettings> levelManagementSettings_ = std::make_shared<LevelManagementSettings>();
};

} // namespace Vornkit::Assembly::LevelManagement
