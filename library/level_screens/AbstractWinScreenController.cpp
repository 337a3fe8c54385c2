/*
 * Links a win screen's next button to a NextLevelSignal on the signal bus. The click handler is
 * added on the first frame, after injection and field reading have had their chance to supply the
 * button, and is taken off again on destruction. Both calls must name the same object and method,
 * or the handler would stay subscribed.
 */
#include "library/level_screens/AbstractWinScreenController.h"

#include <stdexcept>

#include "library/level_management/NextLevelSignal.h"
#include "platform/core/FieldReader.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace Vornkit::Assembly::Screens::Controller {

void AbstractWinScreenController::Inject(Platform::Injector& injector) {
    ScreenController::Inject(injector);
    // The container is asked only while the reference is empty, so a button already read from the
    // fields is kept.
    if (!nextButton_) injector.Optional(nextButton_);
    injector.Field(signalBus_);
}

void AbstractWinScreenController::ReadFields(Platform::FieldReader& fields) {
    ScreenController::ReadFields(fields);
    fields("nextButton", nextButton_);
}

void AbstractWinScreenController::OnFirstFrame() {
    Platform::Button* button = nextButton_.Get();
    if (button == nullptr)
        throw std::runtime_error("Win screen '" + Owner().Name() +
                                 "' has no next button: nothing can go on to the next level");
    button->Clicked().Subscribe(this, &AbstractWinScreenController::OnNext);
}

void AbstractWinScreenController::OnDestroy() {
    // The reference may be empty here, as when no button was ever found; then there is nothing to
    // unsubscribe.
    if (Platform::Button* button = nextButton_.Get()) {
        button->Clicked().Unsubscribe(this, &AbstractWinScreenController::OnNext);
    }
}

void AbstractWinScreenController::OnNext() {
    if (signalBus_) signalBus_->TryFire(LevelManagement::NextLevelSignal{});
}

} // namespace Vornkit::Assembly::Screens::Controller
