/*
 * Turns a click on the play button into a PlaySignal on the signal bus. The button comes from
 * scene data or injection and must be set by the first frame, when OnPlay is subscribed to it.
 * OnDestroy takes that subscription back.
 */
#include "library/level_screens/AbstractMainScreenController.h"

#include <stdexcept>

#include "library/level_screens/LevelIncreaseView.h"
#include "library/screens/PlaySignal.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace Vornkit::Assembly::Screens::Controller {

void AbstractMainScreenController::Inject(Platform::Injector& injector) {
    ScreenController::Inject(injector);
    // A reference that is already set is kept; injection fills only the gaps.
    if (!playButton_) injector.Optional(playButton_);
    if (!levelIncreaseView_) injector.Optional(levelIncreaseView_);
    injector.Field(signalBus_);
}

void AbstractMainScreenController::ReadFields(Platform::FieldReader& fields) {
    ScreenController::ReadFields(fields);
    fields("playButton", playButton_)("LevelIncreaseView", levelIncreaseView_);
}

void AbstractMainScreenController::OnFirstFrame() {
    Platform::Button* button = playButton_.Get();
    if (button == nullptr)
        throw std::runtime_error("Main screen '" + Owner().Name() + "' has no play button: nothing can start a level");
    button->Clicked().Subscribe(this, &AbstractMainScreenController::OnPlay);
}

void AbstractMainScreenController::OnDestroy() {
    // Skips a button that was never set or no longer exists, so there is nothing to unsubscribe
    // from.
    if (Platform::Button* button = playButton_.Get()) {
        button->Clicked().Unsubscribe(this, &AbstractMainScreenController::OnPlay);
    }
}

void AbstractMainScreenController::OnPlay() {
    // Without a bus the click has no effect.
    if (signalBus_) signalBus_->TryFire(Miscellaneous::Signals::PlaySignal{});
}

} // namespace Vornkit::Assembly::Screens::Controller
