#pragma once

namespace Vornkit::Assembly::Feedback {

// Marks an object as a feedback source: only requests made by such objects produce haptic pulses
// or camera shakes (so, for example, computer players never cause haptics).
class IFeedbackObject {
public:
    virtual ~IFeedbackObject() = default;
};

} // namespace Vornkit::Assembly::Feedback
