/*
 * Builds the two texts of a level label from the progression number of an injected controller. The
 * number is read anew on each call, so the texts follow the controller's state.
 */
#include "library/level_screens/LevelIncreaseView.h"

#include "library/level_management/DefaultLevelManagementController.h"
#include "platform/di/DiContainer.h"

namespace Vornkit::Assembly::Miscellaneous::View {

int LevelIncreaseView::LevelProgression() const {
    const auto* controller = defaultLevelManagementController_.Get();
    return controller != nullptr ? controller->LevelProgression() : 1;
}

void LevelIncreaseView::Inject(Platform::Injector& injector) {
    AbstractLevelIncreaseView::Inject(injector);
    injector.Field(defaultLevelManagementController_);
}

// A progression of 5 gives "Level 4" here and "Level 5" as the updated text; without a controller
// they are "Level 0" and "Level 1".
std::string LevelIncreaseView::GetCurrentText() { return "Level " + std::to_string(LevelProgression() - 1); }

std::string LevelIncreaseView::GetUpdatedText() { return "Level " + std::to_string(LevelProgression()); }

} // namespace Vornkit::Assembly::Miscellaneous::View
