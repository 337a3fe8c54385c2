#pragma once

#include <memory>
#include <string>

#include "library/level_management/LevelManagementSettings.h"
#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
class SceneManager;
class SettingsFileReload;
} // namespace Platform

namespace Vornkit::Assembly::LevelManagement {

// Binds the level list settings it carries (as one shared instance) and the progression handler
// (a PelloryProgressionHandler, made on first request on a new object under "Integration
// Controllers"). In scene data the settings are given in place or as the data path of a settings
// file (as the level-list tool writes them), read when the context installs:
//   {"type": "LevelManagementInstaller", "fields": {"levelManagementSettings": {...}}}
//   {"type": "LevelManagementInstaller", "fields": {"levelManagementSettings": "_Game/Settings/Levels.json"}}
// Settings read from a file are read again into the same instance as each scene load begins (the
// level management controller begins its loads so before it picks the entry), so that a list
// changed on disk is played from the next level on; scene levels new to the list join the end of
// the scene manager's build list. A file changed into something broken is logged and the list in
// use stays.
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
    static void AddSceneLevelsToBuildList(const LevelManagementSettings& list, Platform::SceneManager& scenes);

    std::string settingsFile_;
    std::shared_ptr<Platform::SettingsFileReload> reload_;
    std::shared_ptr<LevelManagementSettings> levelManagementSettings_ = std::make_shared<LevelManagementSettings>();
};

} // namespace Vornkit::Assembly::LevelManagement
