#pragma once

#include <filesystem>
#include <vector>

namespace Platform {

// Finds the game's read-only data (scenes, templates, settings, animations, fonts, sounds) from
// where the running executable is, never from a path fixed when the game was built, so that an
// installed, packaged or moved copy reads its own data. Looked at in order:
//   1. the folder named by the TOSSMARK_DATA environment variable, when it is set;
//   2. share/tossmark in the executable's parent folder (an install: <prefix>/bin/tossmark);
//   3. share/tossmark one folder further up (a build tree: build/<preset>/app/tossmark).
class DataFolderLocator {
public:
    static constexpr const char* kEnvironmentVariable = "TOSSMARK_DATA";

    // The folders of steps 2 and 3 for an executable at `executable`.
    static std::vector<std::filesystem::path> CandidatesBeside(const std::filesystem::path& executable);

    // The data folder of this process. std::runtime_error when the environment names something that
    // is not a folder, or when no candidate is one (the message lists where it looked).
    static std::filesystem::path Find();

    // The running executable's own path (empty where the system cannot tell).
    static std::filesystem::path RunningExecutable();
};

} // namespace Platform
