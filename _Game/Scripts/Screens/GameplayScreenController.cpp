/*
 * Refreshes the level label whenever the gameplay screen is about to be toggled, and leaves the
 * toggle itself to ScreenController. The label is read from the scene fields and the level manager
 * is injected, so both steps must come before the first toggle.
 */
#include "_Game/Scripts/Screens/GameplayScreenController.h"

#include "_Game/Scripts/Screens/LevelLabel.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Injector.h"
#include "platform/ui/Text.h"

namespace Brindle {

void GameplayScreenController::Inject(Platform::Injector& injector) {
    ScreenController::Inject(injector);
    injector.Field(levelManagementController_);
}

void GameplayScreenController::ReadFields(Platform::FieldReader& fields) {
    ScreenController::ReadFields(fields);
    fields("levelText", levelText_);
}

Platform::Promise<void> GameplayScreenController::OnPreToggle(bool toggle, bool instantly) {
    // Runs for showing and hiding alike, and before the base begins its part of the toggle.
    LevelLabel::Update(levelText_.Get(), levelManagementController_.Get());
    return ScreenController::OnPreToggle(toggle, instantly);
}

} // namespace Brindle
