#pragma once

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Feedback {

// Registers the feedback components under their class names for scene and template files:
// "FeedbackController", "HapticLoopController". Calling it again changes nothing.
class FeedbackTypes {
public:
    static void Register(Platform::Engine& engine);
};

} // namespace Vornkit::Assembly::Feedback
