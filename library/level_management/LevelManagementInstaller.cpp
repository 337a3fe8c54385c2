/*
 * Puts the level list settings and the progression handler into a container, loading the settings
 * from a file first when scene data named one. ReadFields leaves either a filled settings object
 * or a file path behind. InstallBindings acts on that path before it binds, because
 * ReadSettingsFile replaces the shared settings object and the binding has to hand out the
 * replacement.
 */
#include "library/level_management/LevelManagementInstaller.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "library/level_management/AbstractProgressionHandler.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/SettingsFileReload.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::LevelManagement {

using NonAssembly::LevelManagement::Controller::AbstractProgressionHandler;
using NonAssembly::LevelManagement::Controller::PelloryProgressionHandler;

void LevelManagementInstaller::ReadFields(Platform::FieldReader& fields) {
    Platform::SettingsFile::ReadField(fields, "levelManagementSettings", *levelManagementSettings_, settingsFile_);
}

void LevelManagementInstaller::ReadSettingsFile(Platform::DiContainer& container) {
    Platform::Engine* engine = container.FindEngine();
    if (engine == nullptr) throw std::logic_error("LevelManagementInstaller: the container belongs to no engine");
    Platform::SceneManager& scenes = Platform::SceneManager::Of(*engine);
    // Starts from default values. The reload gets the same pointer that InstallBindings binds, so
    // what it reads later reaches those who hold the bound settings.
    levelManagementSettings_ = std::make_shared<LevelManagementSettings>();
    reload_ = Platform::SettingsFileReload::Into<LevelManagementSettings>(
        *engine, settingsFile_, levelManagementSettings_,
        [&scenes](const LevelManagementSettings& list) { AddSceneLevelsToBuildList(list, scenes); });
    reload_->Read();
    // Cleared only once Read has returned, so a further InstallBindings binds the loaded object
    // without reading again; if Read throws, the path stays set.
    settingsFile_.clear();
}

void LevelManagementInstaller::AddSceneLevelsToBuildList(const LevelManagementSettings& list,
                                                         Platform::SceneManager& scenes) {
    // A copy, so that the scene manager gets the finished list in one call, and only if it grew.
    std::vector<std::string> buildList = scenes.BuildList();
    for (const LevelWrapper& level : list.OrderedLevels()) {
        if (!level.IsSceneLevel() || level.ScenePath().empty()) continue;
        // The search covers the paths added in this loop too, so a scene entered twice in the
        // level list joins the build list once.
        if (std::find(buildList.begin(), buildList.end(), level.ScenePath()) == buildList.end())
            buildList.push_back(level.ScenePath());
    }
    // Scenes already listed keep their build index; an unsafe path refuses the whole list.
    if (buildList.size() != scenes.BuildList().size()) scenes.SetBuildList(std::move(buildList));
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
