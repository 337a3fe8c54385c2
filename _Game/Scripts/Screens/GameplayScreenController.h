#pragma once

#include "library/screens/ScreenController.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
}
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Brindle {

// The in-game overlay: its label reads "level N" (the level progression) before every show or hide.
class GameplayScreenController final : public Vornkit::Assembly::Screens::Controller::ScreenController {
public:
    Platform::Text* LevelText() const { return levelText_.Get(); }

    // The level management controller.
    void Inject(Platform::Injector& injector) override;
    // The screen's fields and "levelText" (a reference).
    void ReadFields(Platform::FieldReader& fields);

protected:
    Platform::Promise<void> OnPreToggle(bool toggle, bool instantly) override;

private:
    Platform::Ref<Platform::Text> levelText_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController> levelManagementController_;
};

} // namespace Brindle
