#include "_Game/Scripts/GameTypes.h"

#include "library/camera/CameraTypes.h"
#include "library/feedback/FeedbackTypes.h"
#include "library/input/InputTypes.h"
#include "library/level_management/LevelManagementTypes.h"
#include "library/screens/ScreenTypes.h"
#include "library/views/ProgressViewTypes.h"
#include "library/views/ViewTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/core/Engine.h"
#include "platform/di/Context.h"

namespace Tossmark {

void GameTypes::RegisterAll(Platform::Engine& engine) {
    auto& components = Platform::ComponentRegistry::Of(engine);
    if (!components.Has("Context")) components.Register<Platform::Context>("Context");
    Platform::RegisterPhysicsComponents(components);
    Platform::RegisterRenderComponents(components);
    Platform::RegisterUiComponents(components);
    Vornkit::Assembly::LevelManagement::LevelManagementTypes::Register(engine);
    Vornkit::Assembly::Input::InputTypes::Register(engine);
    Vornkit::Assembly::Camera::CameraTypes::Register(engine);
    Vornkit::Assembly::Miscellaneous::View::ViewTypes::Register(engine);
    Vornkit::Assembly::Miscellaneous::View::ProgressViewTypes::Register(engine);
    Vornkit::Assembly::Screens::ScreenTypes::Register(engine);
    Vornkit::Assembly::Feedback::FeedbackTypes::Register(engine);
}

} // namespace Tossmark
