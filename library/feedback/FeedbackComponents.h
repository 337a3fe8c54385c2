#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Feedback {

// Registers the feedback components for scene data: "FeedbackController", "HapticLoopController".
void RegisterFeedbackComponents(Platform::Engine& engine);

} // namespace Vornkit::Assembly::Feedback
