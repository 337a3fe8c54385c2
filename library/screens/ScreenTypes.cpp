/*
 * Ties the names used in stored scenes and templates to the component classes that are created for
 * them, and prepares the registry that elements pick their animators from. It has to run before
 * such a file is loaded.
 */
#include "library/screens/ScreenTypes.h"

#include "library/screens/FadeScreenElementAnimator.h"
#include "library/screens/HidableScreenController.h"
#include "library/screens/HorizontalScreenElementAnimator.h"
#include "library/screens/ResponsiveButton.h"
#include "library/screens/ScaleIdleAnimation.h"
#include "library/screens/ScaleScreenElementAnimator.h"
#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/screens/ScreenElementController.h"
#include "library/screens/VerticalScreenElementAnimator.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornkit::Assembly::Screens {

void ScreenTypes::Register(Platform::Engine& engine) {
    using namespace Animators::Implementations;
    auto& registry = Platform::ComponentRegistry::Of(engine);
    // Each string is a key that stored files refer to, so renaming a class must leave its string
    // as it is.
    registry.Register<Controller::ScreenController>("ScreenController");
    registry.Register<Controller::HidableScreenController>("HidableScreenController");
    registry.Register<Controller::ScreenElementController>("ScreenElementController");
    registry.Register<FadeScreenElementAnimator>("FadeScreenElementAnimator");
    registry.Register<HorizontalScreenElementAnimator>("HorizontalScreenElementAnimator");
    registry.Register<VerticalScreenElementAnimator>("VerticalScreenElementAnimator");
    registry.Register<ScaleScreenElementAnimator>("ScaleScreenElementAnimator");
    registry.Register<Animations::Implementations::ScaleIdleAnimation>("ScaleIdleAnimation");
    registry.Register<Miscellaneous::View::ResponsiveButton>("ResponsiveButton");
    // Called for its effect, with the returned reference dropped: creating the registry runs its
    // constructor, which adds the library's own kinds.
    Controller::ScreenElementAnimatorRegistry::Of(engine);
}

} // namespace Vornkit::Assembly::Screens
