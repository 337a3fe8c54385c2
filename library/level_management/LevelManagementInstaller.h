#pragma once

#include <memory>

#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Installer.h"

namespace Vornkit::Assembly::LevelManagement {

// Binds the level list settings it carries (as one shared instance) and the progression handler
// (a PelloryProgressionHandler, made on first request on a new object under "Integration
// Controllers"). In scene data:
//   {"type": "LevelManagementInstaller", "fields": {"levelManagementSettings": {...}}}
class LevelManagementInstaller final : public Platform::Installer {
public:
    static constexpr const char* Group = "Integration Controllers";

    const LevelManagementSettings& GetLevelManagementSettings() const { return *levelManagementSettings_; }

    // A bad settings field throws DataFileError naming the file and path.
    void ReadFields(Platform::FieldReader& fields);
    void InstallBindings(Platform::DiContainer& container) override;

private:
    std::shared_ptr<LevelManagementSettings> levelManagementSettings_ = std::make_shared<LevelManagementSettings>();
};

} // namespace Vornkit::Assembly::LevelManagement
