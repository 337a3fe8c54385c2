#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

// Rebuilds the level list of a level management settings file (a LevelManagementSettings record as
// JSON) from the level scenes in its folders.
//
// Every folder of `levelSceneFolderPath` (data paths inside the data folder) is searched, with its
// subfolders, for scene files (*.json). With `useAlphanumericOrdering` (the default) each folder's
// scenes are put in natural order of their paths (Level2 before Level10); without it the entries
// already listed keep their order and new scenes follow in byte order. Folders come in the order
// listed. An entry whose scene is still found keeps its `enabledOnSecondPlaythrough` and
// `repeatInfinitely` (matched by `scenePath`); entries whose scene is gone are dropped. Every
// entry gets its position as `levelIndex`. `sceneLevels` becomes the list of scene paths. Entries
// of generated levels (those with "generatedLevel") are kept as written, each at the place it had,
// and so is `generatedLevels`: their types belong to the game. Every other field of the file is
// kept as it is.
class LevelListBuilder {
public:
    struct Result {
        std::vector<std::string> scenePaths; // in the new order
        int kept = 0;                        // entries that were already listed
    };

    // The new list for the settings in `settingsFile`, without writing anything.
    // Throws DataFileError for a file that cannot be read or a bad field, std::invalid_argument
    // for an unsafe folder path, std::runtime_error naming the path for a folder that does not
    // exist, a symbolic link or a scene path that is not a safe data path.
    static Result Plan(const std::filesystem::path& settingsFile, const std::filesystem::path& dataFolder);

    // Plans and writes the file back (through a temporary file renamed over it, so a failed run
    // leaves the file as it was). Throws as Plan, and std::runtime_error when writing fails.
    static Result Build(const std::filesystem::path& settingsFile, const std::filesystem::path& dataFolder);
};

} // namespace Tools
