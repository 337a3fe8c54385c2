#pragma once

#include <cstdint>
#include <filesystem>

namespace Platform {

// How an Engine is set up for a run. Kept apart from Engine.h so that the many files that only use an
// engine do not parse <filesystem>.
struct EngineOptions {
    std::uint64_t randomSeed = 0x70554D41524Bull;
    bool consoleLog = true;
    // Empty: Application::DefaultUserDataFolder().
    std::filesystem::path userDataFolder;
    // Empty: DataFolderLocator::Find() (found from the executable; the engine throws when it is missing).
    std::filesystem::path dataFolder;
};

} // namespace Platform
