/*
 * Turns a click on the play button into a PlaySignal and refreshes the level label on each toggle.
 * The button and label come from the scene data, the bus and the level management from injection.
 * The click subscription lasts from the first frame until OnDestroy.
 */
#include "_Game/Scripts/Screens/MainScreenController.h"

#include <stdexcept>

#include "_Game/Scripts/Screens/LevelLabel.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "library/screens/PlaySignal.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Injector.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brindle {

void MainScreenController::Inject(Platform::Injector& injector) {
    ScreenController::Inject(injector);
    injector.Field(signalBus_).Field(levelManagementController_);
}

void MainScreenController::ReadFields(Platform::FieldReader& fields) {
    ScreenController::ReadFields(fields);
    fields("levelText", levelText_)("playButton", playButton_);
}

void MainScreenController::OnFirstFrame() {
    Platform::Button* button = playButton_.Get();
    if (button == nullptr)
        throw std::runtime_error("Main screen '" + Owner().Name() + "' has no play button: nothing can start a level");
    button->Clicked().Subscribe(this, &MainScreenController::OnPlayClicked);
    listening_ = true;
}

void MainScreenController::OnDestroy() {
    // listening_ is true only after OnFirstFrame has subscribed, so a screen destroyed earlier, or
    // one whose button was missing, has nothing to undo.
    if (Platform::Button* button = playButton_.Get(); button != nullptr && listening_) {
        button->Clicked().Unsubscribe(this, &MainScreenController::OnPlayClicked);
    }
    listening_ = false;
}

Platform::Promise<void> MainScreenController::OnPreToggle(bool toggle, bool instantly) {
    // The label is written before the base step starts, and the base's promise is handed back
    // unchanged to the caller.
    LevelLabel::Update(levelText_.Get(), levelManagementController_.Get());
    return ScreenController::OnPreToggle(toggle, instantly);
}

void MainScreenController::OnPlayClicked() {
    signalBus_->Fire(Vornkit::Assembly::Miscellaneous::Signals::PlaySignal{});
}

} // namespace Brindle
