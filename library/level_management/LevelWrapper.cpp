/*
 * Implements the level list entry, whose kind depends solely on whether generatedLevel is set.
 * SetScenePath keeps path and name in step, while ReadFields takes them as separate values. Data
 * supplies a generated level just by name, so the entry counts as a scene level until
 * SetGeneratedLevel gives it the object.
 */
#include "library/level_management/LevelWrapper.h"

#include <filesystem>

namespace Vornkit::Assembly::LevelManagement {

LevelWrapper::LevelWrapper(const std::string& path) { SetScenePath(path); }

LevelWrapper::LevelWrapper(std::shared_ptr<AbstractGeneratedLevel> generated, std::string hostSceneName)
    : isConstructed(true), generatedLevel(std::move(generated)), sceneName(std::move(hostSceneName)) {}

const std::string& LevelWrapper::LevelName() const { return IsGeneratedLevel() ? generatedLevel->Name() : sceneName; }

void LevelWrapper::SetScenePath(const std::string& path) {
    scenePath = path;
    // Levels/Level05.scene gives the name Level05.
    sceneName = std::filesystem::path(path).stem().string();
    isConstructed = true;
}

void LevelWrapper::CopySettingsFrom(const LevelWrapper& existing) {
    enabledOnSecondPlaythrough = existing.enabledOnSecondPlaythrough;
    repeatInfinitely = existing.repeatInfinitely;
}

LevelWrapper LevelWrapper::Clone() const {
    LevelWrapper copy(scenePath);
    copy.enabledOnSecondPlaythrough = enabledOnSecondPlaythrough;
    copy.repeatInfinitely = repeatInfinitely;
    // The constructor has already set this flag and derived a name from the path, so both are
    // overwritten. Otherwise a generated level without a path would lose its host scene name.
    copy.isConstructed = isConstructed;
    copy.generatedLevel = generatedLevel;
    copy.generatedLevelName = generatedLevelName;
    copy.sceneName = sceneName;
    copy.scenePath = scenePath;
    return copy;
}

void LevelWrapper::ReadFields(Platform::FieldReader& fields) {
    fields("enabledOnSecondPlaythrough", enabledOnSecondPlaythrough)("repeatInfinitely", repeatInfinitely);
    fields("isConstructed", isConstructed)("sceneName", sceneName)("scenePath", scenePath)("levelIndex", levelIndex);
    fields("generatedLevel", generatedLevelName);
}

} // namespace Vornkit::Assembly::LevelManagement
