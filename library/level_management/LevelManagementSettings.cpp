#include "library/level_management/LevelManagementSettings.h"

#include <filesystem>

namespace Vornkit::Assembly::LevelManagement {

std::string LevelManagementSettings::GeneratedLevelSceneName() const {
    return std::filesystem::path(generatedLevelScenePath).stem().string();
}

void LevelManagementSettings::ReadFields(Platform::FieldReader& fields) {
    fields("levelSceneFolderPath", levelSceneFolderPath)("generatedLevelScenePath", generatedLevelScenePath);
    fields("sceneLevels", sceneLevels)("automaticallyRegenerateOrderedLevels", automaticallyRegenerateOrderedLevels);
    fields("useAlphanumericOrdering", useAlphanumericOrdering)("repeatRandomized", repeatRandomized);
    fields("automaticallyAddToBuildScenes", automaticallyAddToBuildScenes)("randomizeAddedLevels",
                                                                           randomizeAddedLevels);
    fields("orderedLevels", orderedLevels);
}

} // namespace Vornkit::Assembly::LevelManagement
