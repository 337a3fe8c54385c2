#pragma once

#include <string>

namespace Platform {
class DiContainer;
}

namespace Vornkit::Assembly::LevelManagement {

// The binding a game scene makes for level management: one DefaultLevelManagementController,
// served as both AbstractLevelManagementController and itself, created eagerly as a new component
// on a new scene object under `group`.
class LevelManagementBindings {
public:
    static void BindDefaultController(Platform::DiContainer& container,
                                      const std::string& group = "Default Controllers");
};

} // namespace Vornkit::Assembly::LevelManagement
