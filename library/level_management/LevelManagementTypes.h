#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::LevelManagement {

// Makes the level management types known to scene data: the installer "LevelManagementInstaller"
// and the components "PelloryProgressionHandler" and "SaffraProgressionHandler".
class LevelManagementTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::LevelManagement
