/*
 * Turns the level progression into the label text that screens show, so that the wording lives in
 * one place.
 */
#include "_Game/Scripts/Screens/LevelLabel.h"

#include <fmt/format.h>

#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/ui/Text.h"

namespace Brindle {

// No range check: a progression of 7 gives "level 7", 0 gives "level 0".
std::string LevelLabel::Format(int levelProgression) { return fmt::format("level {0}", levelProgression); }

void LevelLabel::Update(Platform::Text* text,
                        const Vornkit::Assembly::LevelManagement::AbstractLevelManagementController* levels) {
    if (text == nullptr || levels == nullptr) return;
    text->SetText(Format(levels->LevelProgression()));
}

} // namespace Brindle
