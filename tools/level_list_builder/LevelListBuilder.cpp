/*
 * Merges the scene files found on disk into the level list held in a JSON settings file. Both
 * entry points go through MakePlan, which loads the settings, scans and orders each folder, and
 * carries old entry settings over to the scenes still found. Plan stops there and returns the
 * result, while Build also merges the generated entries back in and replaces the file. The JSON
 * document is kept beside the settings parsed from it, because Build edits that document and so
 * preserves the fields it does not touch.
 */
#include "level_list_builder/LevelListBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "library/level_management/LevelManagementSettings.h"
#include "library/miscellaneous/AlphanumComparer.h"
#include "platform/core/DataFileError.h"
#include "platform/core/DataPath.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using Vornkit::Assembly::LevelManagement::LevelManagementSettings;
using Vornkit::Assembly::LevelManagement::LevelWrapper;

struct LoadedSettings {
    nlohmann::json document;
    LevelManagementSettings settings;
    // The generated-level entries of the list, with their places, kept as written: their types
    // belong to the game, which this tool does not know.
    std::vector<std::pair<std::size_t, nlohmann::json>> generatedEntries;
};

// Only the presence of the key counts, not its value. Entries that are not objects go to the
// settings reader with the scene entries.
bool IsGeneratedEntry(const nlohmann::json& entry) { return entry.is_object() && entry.contains("generatedLevel"); }

// The document without its generated levels, for the settings reader.
nlohmann::json SceneLevelsOnly(const nlohmann::json& document,
                               std::vector<std::pair<std::size_t, nlohmann::json>>& generatedEntries) {
    // Works on a copy, since Build later writes the full document back.
    nlohmann::json readable = document;
    readable.erase("generatedLevels");
    const auto list = document.find("orderedLevels");
    // A missing or mistyped list is passed on unchanged, so judging it is left to the settings
    // reader.
    if (list == document.end() || !list->is_array()) return readable;
    nlohmann::json scenes = nlohmann::json::array();
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (IsGeneratedEntry((*list)[i])) {
            // The index counts all entries of the original list, and the indices are collected in
            // ascending order; MergedList relies on both.
            generatedEntries.emplace_back(i, (*list)[i]);
        } else {
            scenes.push_back((*list)[i]);
        }
    }
    readable["orderedLevels"] = std::move(scenes);
    return readable;
}

LoadedSettings Load(const fs::path& settingsFile) {
    const std::string name = settingsFile.string();
    LoadedSettings loaded{Platform::JsonFile::Read(settingsFile, name), {}, {}};
    if (!loaded.document.is_object()) throw Platform::DataFileError(name, "$", "expected an object");
    // Checked here because SceneLevelsOnly removes this field before the settings reader could see
    // it.
    if (const auto levels = loaded.document.find("generatedLevels");
        levels != loaded.document.end() && !levels->is_array()) {
        throw Platform::DataFileError(name, "$.generatedLevels", "expected a list of generated levels");
    }
    const nlohmann::json readable = SceneLevelsOnly(loaded.document, loaded.generatedEntries);
    Platform::FieldReader fields(readable, name, "$", nullptr);
    loaded.settings.ReadFields(fields);
    fields.RejectUnread();
    return loaded;
}

nlohmann::json EntryJson(const LevelWrapper& level) {
    return {{"enabledOnSecondPlaythrough", level.EnabledOnSecondPlaythrough()},
            {"repeatInfinitely", level.RepeatInfinitely()},
            {"isConstructed", level.IsConstructed()},
            {"sceneName", level.SceneName()},
            {"scenePath", level.ScenePath()},
            {"levelIndex", level.LevelIndex()}};
}

// The scene entries in their new order, with every generated entry back at the place it had.
nlohmann::json MergedList(const std::vector<LevelWrapper>& scenes,
                          const std::vector<std::pair<std::size_t, nlohmann::json>>& generatedEntries) {
    // Merges two ordered sequences. A generated entry is due once the output has reached its old
    // index, or when no scenes remain. With scenes A, B, C and generated entries from places 1 and
    // 9, the result is A, first generated, B, C, second generated: the last one lands at 4 because
    // the list is now shorter.
    nlohmann::json ordered = nlohmann::json::array();
    auto generated = generatedEntries.begin();
    auto scene = scenes.begin();
    while (generated != generatedEntries.end() || scene != scenes.end()) {
        const bool generatedNext =
            generated != generatedEntries.end() && (scene == scenes.end() || generated->first <= ordered.size());
        ordered.push_back(generatedNext ? (generated++)->second : EntryJson(*scene++));
        // Replaces the index set in MakePlan, which counts scenes only, and also updates the one
        // inside a generated entry.
        ordered.back()["levelIndex"] = ordered.size() - 1;
    }
    return ordered;
}

// The scene files below one folder, as data paths, in no particular order.
std::vector<std::string> ScenesIn(const fs::path& dataFolder, const std::string& folder) {
    const fs::path root = Platform::DataPath::Resolve(dataFolder, folder);
    std::error_code error;
    // symlink_status does not follow links, so a folder that is itself a link is refused just like
    // a missing one.
    if (!fs::is_directory(fs::symlink_status(root, error))) {
        throw std::runtime_error("level scene folder '" + folder + "' is not a folder in " + dataFolder.string());
    }
    std::vector<std::string> scenes;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status status = it->symlink_status();
        const std::string path = folder + "/" + fs::relative(it->path(), root).generic_string();
        // Tested before the file type and extension, so a link of any kind stops the run instead
        // of being skipped.
        if (fs::is_symlink(status))
            throw std::runtime_error("'" + path + "' is a symbolic link; level folders hold none");
        if (!fs::is_regular_file(status) || it->path().extension() != ".json") continue;
        if (!Platform::DataPath::IsSafe(path)) throw std::runtime_error("'" + path + "' is not a safe data path");
        scenes.push_back(path);
    }
    return scenes;
}

// Natural ordering ignores the existing list entirely; otherwise that list leads and new scenes
// follow.
std::vector<std::string> Order(std::vector<std::string> found, const std::vector<LevelWrapper>& existing,
                               bool natural) {
    if (natural) {
        const Vornkit::Assembly::Miscellaneous::Comparers::AlphanumComparer comparer;
        std::stable_sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
            const int order = comparer.Compare(a, b);
            return order != 0 ? order < 0 : a < b; // a007 and a7 compare equal: the bytes decide
        });
        return found;
    }
    // Directory iteration order is unspecified, so sorting first makes the order of new scenes
    // repeatable. With a, b, c found and c, a already listed, the result is c, a, b.
    std::sort(found.begin(), found.end());
    std::vector<std::string> ordered;
    for (const LevelWrapper& entry : existing) {
        const auto it = std::find(found.begin(), found.end(), entry.ScenePath());
        if (it == found.end()) continue;
        ordered.push_back(*it);
        // Removing the match keeps a scene listed twice from being added twice, and leaves only
        // new scenes for the final insert.
        found.erase(it);
    }
    ordered.insert(ordered.end(), found.begin(), found.end());
    return ordered;
}

void WriteReplacing(const fs::path& file, const std::string& text) {
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings buffered write errors out before the check. The enclosing block then
        // closes the stream ahead of the rename, which Windows needs.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        // The overload taking an error code keeps a failed cleanup from throwing in place of the
        // error below.
        fs::remove(temporary, error);
        throw std::runtime_error("cannot replace " + file.string());
    }
}

// The scene paths in the result and the levels run in parallel, one of each per scene.
struct ListPlan {
    LoadedSettings loaded;
    LevelListBuilder::Result result;
    std::vector<LevelWrapper> levels;
};

ListPlan MakePlan(const fs::path& settingsFile, const fs::path& dataFolder) {
    ListPlan plan{Load(settingsFile), {}, {}};
    const LevelManagementSettings& settings = plan.loaded.settings;
    const std::vector<LevelWrapper>& existing = settings.OrderedLevels();
    std::vector<std::string> paths;
    for (const std::string& folder : settings.LevelSceneFolderPath()) {
        for (std::string& path : Order(ScenesIn(dataFolder, folder), existing, settings.UseAlphanumericOrdering())) {
            // Listed folders may overlap, such as "levels" and "levels/extra". A scene reached
            // twice keeps its first position.
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
        }
    }
    for (const std::string& path : paths) {
        LevelWrapper level(path);
        // If several old entries share a scene path, the first one supplies the settings.
        const auto old = std::find_if(existing.begin(), existing.end(),
                                      [&](const LevelWrapper& e) { return e.ScenePath() == path; });
        if (old != existing.end()) {
            level.CopySettingsFrom(*old);
            ++plan.result.kept;
        }
        level.SetLevelIndex(static_cast<int>(plan.levels.size()));
        plan.levels.push_back(std::move(level));
    }
    // Moved only now, because the loop above still reads the paths.
    plan.result.scenePaths = std::move(paths);
    return plan;
}

} // namespace

LevelListBuilder::Result LevelListBuilder::Plan(const fs::path& settingsFile, const fs::path& dataFolder) {
    return MakePlan(settingsFile, dataFolder).result;
}

LevelListBuilder::Result LevelListBuilder::Build(const fs::path& settingsFile, const fs::path& dataFolder) {
    auto plan = MakePlan(settingsFile, dataFolder);
    nlohmann::json& document = plan.loaded.document;
    document["sceneLevels"] = plan.result.scenePaths;
    document["orderedLevels"] = MergedList(plan.levels, plan.loaded.generatedEntries);
    // The whole text is built before any file is opened, so a failure in dump leaves the disk
    // untouched.
    WriteReplacing(settingsFile, document.dump(2) + "\n");
    return plan.result;
}

} // namespace Tools
