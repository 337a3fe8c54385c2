#pragma once

#include <memory>

#include "library/screens/ScreenController.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class SignalBus;
} // namespace Platform

namespace Vornkit::Assembly::Screens::Controller {

// A win screen whose next button fires NextLevelSignal, in the tolerant way (an undeclared signal
// is ignored).
class AbstractWinScreenController : public ScreenController {
public:
    // The next button (from scene data, else from the container) and the signal bus.
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Adds the next button's click handler. Throws std::runtime_error naming the screen's object when
    // it has no next button.
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnNext();

    Platform::Ref<Platform::Button> nextButton_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
};

} // namespace Vornkit::Assembly::Screens::Controller
