/*
 * Settles on one existing folder, from the environment variable when it has a value and otherwise
 * from the running program's own path, and throws with a message naming what it tried when neither
 * leads to a folder.
 */
#include "platform/core/DataFolderLocator.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Platform {
namespace {

// The error_code overload does not throw on a file system error, so a path that is missing or
// cannot be read counts as no folder and the search goes on.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

// For /opt/game/bin/tossmark this gives /opt/game/share/tossmark, then /opt/share/tossmark. The
// paths are not checked here.
std::vector<std::filesystem::path> DataFolderLocator::CandidatesBeside(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path share = std::filesystem::path("share") / "tossmark";
    return {folder.parent_path() / share, folder.parent_path().parent_path() / share};
}

std::filesystem::path DataFolderLocator::Find() {
    // An empty value counts as unset. A value that is not a folder throws instead of falling
    // through to the candidates, so a mistyped name cannot silently pick other data.
    if (const char* named = std::getenv(kEnvironmentVariable); named != nullptr && *named != '\0') {
        if (IsFolder(named)) return named;
        throw std::runtime_error(std::string("the game's data folder '") + named + "' (named by " +
                                 kEnvironmentVariable + ") is not a folder");
    }
    const std::filesystem::path executable = RunningExecutable();
    if (executable.empty()) {
        throw std::runtime_error(std::string("cannot tell where the game is installed; name its data folder with ") +
                                 kEnvironmentVariable + " or --data");
    }
    std::string looked;
    for (const auto& candidate : CandidatesBeside(executable)) {
        if (IsFolder(candidate)) return candidate;
        looked += (looked.empty() ? "'" : ", '") + candidate.string() + "'";
    }
    throw std::runtime_error("the game's data is missing: none of " + looked + " is a folder (name another with " +
                             kEnvironmentVariable + " or --data)");
}

std::filesystem::path DataFolderLocator::RunningExecutable() {
    std::error_code error;
    // Linux names the running program's file here, symbolic links already followed.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

} // namespace Platform
