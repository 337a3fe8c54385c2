#pragma once

#include <string>

#include "library/views/AbstractLevelIncreaseView.h"
#include "platform/core/Ref.h"

namespace Vornkit::Assembly::LevelManagement {
class DefaultLevelManagementController;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// The level label that counts up from the level just left ("Level {LevelProgression - 1}") to the
// current one ("Level {LevelProgression}").
class LevelIncreaseView : public AbstractLevelIncreaseView {
public:
    // The level management controller's current LevelProgression (1 without one).
    virtual int LevelProgression() const;

    // The level management controller, besides the base's injections.
    void Inject(Platform::Injector& injector) override;

protected:
    LevelManagement::DefaultLevelManagementController* DefaultLevelManagementController() const {
        return defaultLevelManagementController_.Get();
    }
    std::string GetCurrentText() override;
    std::string GetUpdatedText() override;

private:
    Platform::Ref<LevelManagement::DefaultLevelManagementController> defaultLevelManagementController_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
