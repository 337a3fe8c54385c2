#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/level_management/AbstractGeneratedLevel.h"
#include "library/level_management/LevelWrapper.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::LevelManagement {

// The authored level list and its options. At run time only the ordered list and repeatRandomized
// are read; the rest drives the level-list tool.
class LevelManagementSettings {
public:
    const std::vector<std::string>& LevelSceneFolderPath() const { return levelSceneFolderPath; }
    // The file name of generatedLevelScenePath without folder and extension.
    std::string GeneratedLevelSceneName() const;

    std::vector<std::string>& SceneLevels() { return sceneLevels; }
    std::vector<std::shared_ptr<AbstractGeneratedLevel>>& GeneratedLevels() { return generatedLevels; }
    std::vector<LevelWrapper>& OrderedLevels() { return orderedLevels; }
    const std::vector<LevelWrapper>& OrderedLevels() const { return orderedLevels; }
    const std::vector<LevelWrapper>& AllOrderedLevels() const { return orderedLevels; }

    bool AutomaticallyRegenerateOrderedLevels() const { return automaticallyRegenerateOrderedLevels; }
    bool UseAlphanumericOrdering() const { return useAlphanumericOrdering; }
    bool RepeatRandomized() const { return repeatRandomized; }
    void SetRepeatRandomized(bool value) { repeatRandomized = value; }
    bool AutomaticallyAddToBuildScenes() const { return automaticallyAddToBuildScenes; }
    bool RandomizedAddedLevels() const { return randomizeAddedLevels; }

    void ReadFields(Platform::FieldReader& fields);

private:
    std::vector<std::string> levelSceneFolderPath{"_Game/Scenes/Levels"};
    std::string generatedLevelScenePath;
    std::vector<std::string> sceneLevels;
    std::vector<std::shared_ptr<AbstractGeneratedLevel>> generatedLevels;
    bool automaticallyRegenerateOrderedLevels = true;
    bool useAlphanumericOrdering = true;
    bool repeatRandomized = false;
    bool automaticallyAddToBuildScenes = true;
    bool randomizeAddedLevels = false;
    std::vector<LevelWrapper> orderedLevels;
};

} // namespace Vornkit::Assembly::LevelManagement
