/*
 * Binds the feedback component classes to the names that scene data uses.
 */
#include "library/feedback/FeedbackTypes.h"

#include "library/feedback/FeedbackController.h"
#include "library/feedback/HapticLoopController.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornkit::Assembly::Feedback {

void FeedbackTypes::Register(Platform::Engine& engine) {
    auto& registry = Platform::ComponentRegistry::Of(engine);
    // The string is the key looked up from data, so changing it breaks files that use the old
    // name.
    registry.Register<FeedbackController>("FeedbackController");
    registry.Register<HapticLoopController>("HapticLoopController");
}

} // namespace Vornkit::Assembly::Feedback
