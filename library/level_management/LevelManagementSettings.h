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
    // The generated level of that name; null when the list has none.
    std::shared_ptr<AbstractGeneratedLevel> FindGeneratedLevel(const std::string& name) const;
    std::vector<LevelWrapper>& OrderedLevels() { return orderedLevels; }
    const std::vector<LevelWrapper>& OrderedLevels() const { return orderedLevels; }
    const std::vector<LevelWrapper>& AllOrderedLevels() const { return orderedLevels; }

    bool AutomaticallyRegenerateOrderedLevels() const { return automaticallyRegenerateOrderedLevels; }
    bool UseAlphanumericOrdering() const { return useAlphanumericOrdering; }
    bool RepeatRandomized() const { return repeatRandomized; }
    void SetRepeatRandomized(bool value) { repeatRandomized = value; }
    bool AutomaticallyAddToBuildScenes() const { return automaticallyAddToBuildScenes; }
    bool RandomizedAddedLevels() const { return randomizeAddedLevels; }

    // Besides the plain fields: "generatedLevels", a list of objects each with "type" (a type
    // registered in GeneratedLevelTypes), "name" (unique in the list) and the type's own fields;
    // an entry of "orderedLevels" names its generated level by that name ("generatedLevel"). An
    // unknown type, a missing or repeated name or an unknown reference fails with DataFileError
    // naming the JSON path.
    void ReadFields(Platform::FieldReader& fields);

private:
    void ReadGeneratedLevels(Platform::FieldReader& fields);
    void ResolveGeneratedLevels(const Platform::FieldReader& fields);

    std::vector<std::string> levelSceneFolderPath{"_Game/Scenes/Levels"};
    std::string generatedLevelScenePath;
    std::vector<std::string> sceneLevels;
    // Shared pointers, so a LevelWrapper built from one of these refers to the same level object
    // and keeps it alive.
    std::vector<std::shared_ptr<AbstractGeneratedLevel>> generatedLevels;
    bool automaticallyRegenerateOrderedLevels = true;
    bool useAlphanumericOrdering = true;
    bool repeatRandomized = false;
    bool automaticallyAddToBuildScenes = true;
    bool randomizeAddedLevels = false;
    std::vector<LevelWrapper> orderedLevels;
};

} // namespace Vornkit::Assembly::LevelManagement
