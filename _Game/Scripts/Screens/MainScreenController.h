#pragma once

#include <memory>

#include "library/screens/ScreenController.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class SignalBus;
class Text;
} // namespace Platform
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Brindle {

// The screen with the Play button: its label reads "level N" (the level progression) before every
// show or hide, and the button fires PlaySignal on the signal bus.
class MainScreenController final : public Vornkit::Assembly::Screens::Controller::ScreenController {
public:
    Platform::Text* LevelText() const { return levelText_.Get(); }
    Platform::Button* PlayButton() const { return playButton_.Get(); }

    // The signal bus and the level management controller.
    void Inject(Platform::Injector& injector) override;
    // The screen's fields and "levelText", "playButton" (references).
    void ReadFields(Platform::FieldReader& fields);
    // Connects the Play button. Throws std::runtime_error naming the screen's object when it has none.
    void OnFirstFrame() override;
    void OnDestroy() override;

protected:
    Platform::Promise<void> OnPreToggle(bool toggle, bool instantly) override;

private:
    void OnPlayClicked();

    Platform::Ref<Platform::Text> levelText_;
    Platform::Ref<Platform::Button> playButton_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController> levelManagementController_;
    bool listening_ = false;
};

} // namespace Brindle
