#pragma once

#include <memory>
#include <string>

#include "library/level_management/AbstractGeneratedLevel.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::LevelManagement {

// One entry of the level list: a scene level (a scene loaded by name) or a generated level (an
// asset played inside the shared generated-level scene).
class LevelWrapper {
public:
    LevelWrapper() = default;
    // A scene level: enabled on the second playthrough, named after the scene file.
    explicit LevelWrapper(const std::string& path);
    // A generated level hosted by the scene `sceneName`.
    LevelWrapper(std::shared_ptr<AbstractGeneratedLevel> generated, std::string sceneName);

    bool IsGeneratedLevel() const { return generatedLevel != nullptr; }
    bool IsSceneLevel() const { return !IsGeneratedLevel(); }
    // The generated level's name for a generated level, else the scene name.
    const std::string& LevelName() const;

    const std::string& SceneName() const { return sceneName; }
    const std::shared_ptr<AbstractGeneratedLevel>& GeneratedLevel() const { return generatedLevel; }
    bool IsConstructed() const { return isConstructed; }
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(const std::string& path);

    int LevelIndex() const { return levelIndex; }
    void SetLevelIndex(int index) { levelIndex = index; }
    int LevelProgression() const { return levelIndex + 1; }
    bool EnabledOnSecondPlaythrough() const { return enabledOnSecondPlaythrough; }
    void SetEnabledOnSecondPlaythrough(bool enabled) { enabledOnSecondPlaythrough = enabled; }
    bool RepeatInfinitely() const { return repeatInfinitely; }
    void SetRepeatInfinitely(bool repeat) { repeatInfinitely = repeat; }

    // Copies the authoring flags only (second playthrough, repeat).
    void CopySettingsFrom(const LevelWrapper& existing);
    // A new entry with this entry's data; its level index is not copied and stays 0.
    LevelWrapper Clone() const;

    // Data names a generated level by its asset's name ("generatedLevel"); the level list that holds
    // the assets resolves the name (LevelManagementSettings) and gives the entry its asset.
    const std::string& GeneratedLevelName() const { return generatedLevelName; }
    void SetGeneratedLevel(std::shared_ptr<AbstractGeneratedLevel> generated) { generatedLevel = std::move(generated); }

    void ReadFields(Platform::FieldReader& fields);

private:
    bool enabledOnSecondPlaythrough = true;
    bool repeatInfinitely = false;
    bool isConstructed = false;
    std::shared_ptr<AbstractGeneratedLevel> generatedLevel;
    std::string generatedLevelName;
    std::string sceneName;
    std::string scenePath;
    int levelIndex = 0;
};

} // namespace Vornkit::Assembly::LevelManagement
