#pragma once

#include <string>

namespace Platform {
class Text;
}
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Brindle {

// The level label of the game's screens: "level {0}" with the level progression (the count of
// levels reached, not the index).
class LevelLabel {
public:
    static std::string Format(int levelProgression);
    // Writes the label of `levels`' progression into `text`; nothing when either is missing.
    static void Update(Platform::Text* text,
                       const Vornkit::Assembly::LevelManagement::AbstractLevelManagementController* levels);
};

} // namespace Brindle
