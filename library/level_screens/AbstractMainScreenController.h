#pragma once

#include <memory>

#include "library/screens/ScreenController.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class SignalBus;
} // namespace Platform

namespace Vornkit::Assembly::Miscellaneous::View {
class LevelIncreaseView;
}

namespace Vornkit::Assembly::Screens::Controller {

// A main screen whose play button fires PlaySignal, in the tolerant way (an undeclared signal is
// ignored).
class AbstractMainScreenController : public ScreenController {
public:
    Miscellaneous::View::LevelIncreaseView* LevelIncreaseView() const { return levelIncreaseView_.Get(); }

    // The play button and the level label (from scene data, else from the container), and the
    // signal bus.
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Adds the play button's click handler. Throws std::runtime_error naming the screen's object when
    // it has no play button.
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnPlay();

    Platform::Ref<Platform::Button> playButton_;
    Platform::Ref<Miscellaneous::View::LevelIncreaseView> levelIncreaseView_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
};

} // namespace Vornkit::Assembly::Screens::Controller
