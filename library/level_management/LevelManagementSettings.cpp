/*
 * Reads the authored level list and links its entries to the generated levels they name.
 * ReadFields takes the plain options first, then builds the generated levels, then reads the
 * ordered entries, and last swaps each entry's name for the shared level object. Resolving needs
 * both lists filled, so it has to stay the final step. Bad data is reported with the JSON path of
 * the item at fault.
 */
#include "library/level_management/LevelManagementSettings.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "library/level_management/GeneratedLevelTypes.h"
#include "platform/core/JsonFilePath.h"

namespace Vornkit::Assembly::LevelManagement {

std::string LevelManagementSettings::GeneratedLevelSceneName() const {
    // A path of Scenes/Host.scene gives Host; an empty path gives an empty name.
    return std::filesystem::path(generatedLevelScenePath).stem().string();
}

void LevelManagementSettings::ReadFields(Platform::FieldReader& fields) {
    fields("levelSceneFolderPath", levelSceneFolderPath)("generatedLevelScenePath", generatedLevelScenePath);
    fields("sceneLevels", sceneLevels)("automaticallyRegenerateOrderedLevels", automaticallyRegenerateOrderedLevels);
    fields("useAlphanumericOrdering", useAlphanumericOrdering)("repeatRandomized", repeatRandomized);
    fields("automaticallyAddToBuildScenes", automaticallyAddToBuildScenes)("randomizeAddedLevels",
                                                                           randomizeAddedLevels);
    ReadGeneratedLevels(fields);
    fields("orderedLevels", orderedLevels);
    ResolveGeneratedLevels(fields);
}

void LevelManagementSettings::ReadGeneratedLevels(Platform::FieldReader& fields) {
    std::string listPath;
    const nlohmann::json* list = fields.ReadJson("generatedLevels", &listPath);
    // A null result leaves the current list untouched, whereas an empty array goes on to clear it.
    if (list == nullptr) return;
    if (!list->is_array()) fields.Fail(listPath, "expected a list of generated levels");
    generatedLevels.clear();
    const Platform::JsonFilePath path(listPath);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Platform::JsonFilePath itemPath = path.Index(i);
        const std::string at = itemPath.ToString();
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) fields.Fail(at, "expected a generated level object");
        // Carries the item's own path, so that errors found while reading its fields can name the
        // item and not just the list.
        Platform::FieldReader level(item, fields.File(), itemPath, nullptr);
        std::string type;
        std::string name;
        level("type", type)("name", name);
        std::shared_ptr<AbstractGeneratedLevel> generated = GeneratedLevelTypes::Make(type);
        if (!generated) fields.Fail(at, "no generated level type '" + type + "' is registered");
        if (name.empty()) fields.Fail(at, "a generated level needs a name");
        // The list was cleared above, so this compares with earlier items of the same data and
        // reports the second of two equal names. Uniqueness matters because ordered entries refer
        // to a generated level by name alone.
        if (FindGeneratedLevel(name)) fields.Fail(at, "a second generated level named '" + name + "'");
        generated->SetName(name);
        generated->ReadFields(level);
        // Has to follow the level's own ReadFields, or the fields special to its type would still
        // count as unread.
        level.RejectUnread();
        generatedLevels.push_back(std::move(generated));
    }
}

void LevelManagementSettings::ResolveGeneratedLevels(const Platform::FieldReader& fields) {
    for (std::size_t i = 0; i < orderedLevels.size(); ++i) {
        LevelWrapper& entry = orderedLevels[i];
        // An entry that names no generated level is left as it was read.
        if (entry.GeneratedLevelName().empty()) continue;
        std::shared_ptr<AbstractGeneratedLevel> generated = FindGeneratedLevel(entry.GeneratedLevelName());
        if (!generated) {
            // The path is put together here because the entries have already been read; a bad name
            // in the third entry is reported at orderedLevels[2].generatedLevel.
            fields.Fail(fields.Path() + ".orderedLevels[" + std::to_string(i) + "].generatedLevel",
                        "no generated level named '" + entry.GeneratedLevelName() + "' in generatedLevels");
        }
        // Entries with the same name share one object with generatedLevels; nothing is duplicated.
        entry.SetGeneratedLevel(std::move(generated));
    }
}

std::shared_ptr<AbstractGeneratedLevel> LevelManagementSettings::FindGeneratedLevel(const std::string& name) const {
    for (const auto& generated : generatedLevels) {
        // Null elements are passed over, since GeneratedLevels() lets callers change the list.
        if (generated && generated->Name() == name) return generated;
    }
    return nullptr;
}

} // namespace Vornkit::Assembly::LevelManagement
