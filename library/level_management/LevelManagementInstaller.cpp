/*
 * Carries the level settings from scene data into the container. ReadFields() only notes a
 * settings file's path, because finding the application takes the container's engine, which is
 * first at hand in InstallBindings().
 */
#include "library/level_management/LevelManagementInstaller.h"

#include <stdexcept>

#include "library/level_management/AbstractProgressionHandler.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsFile.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::LevelManagement {

using NonAssembly::LevelManagement::Controller::AbstractProgressionHandler;
using NonAssembly::LevelManagement::Controller::PelloryProgressionHandler;

void LevelManagementInstaller::ReadFields(Platform::FieldReader& fields) {
    Platform::SettingsFile::ReadField(fields, "levelManagementSettings", *levelManagementSettings_, settingsFile_);
}

void LevelManagementInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    const Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("LevelManagementInstaller: the container belongs to no engine");
    // This replaces the settings object, so a reference taken earlier from
    // GetLevelManagementSettings() does not show the file's contents; take it after installing.
    levelManagementSettings_ =
        Platform::SettingsFile::Read<LevelManagementSettings>(engine->GetApplication(), settingsFile_);
    // Cleared only after a successful read: a later install then keeps the loaded object, while a
    // read that threw is tried again.
    settingsFile_.clear();
}

void LevelManagementInstaller::InstallBindings(Platform::DiContainer& container) {
    // Must come before the bindings, or the container would be given the settings object that the
    // read replaces.
    if (!settingsFile_.empty()) ReadSettingsFile(container);
    container.Bind<AbstractProgressionHandler>()
        .To<PelloryProgressionHandler>()
        .FromNewComponentOnNewObject()
        .UnderGroup(Group)
        .AsSingle();
    container.Bind<LevelManagementSettings>().FromInstance(levelManagementSettings_);
}

} // namespace Vornkit::Assembly::LevelManagement
