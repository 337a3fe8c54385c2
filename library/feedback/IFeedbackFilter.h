#pragma once

namespace Vornkit::Assembly::Feedback {

class IFeedbackObject;

// An optional veto over single feedback requests, bound in a context for FeedbackController.
class IFeedbackFilter {
public:
    virtual ~IFeedbackFilter() = default;
    // Whether the request of `invoker` with the caller's number `id` takes effect.
    virtual bool ShouldApply(const IFeedbackObject& invoker, int id) = 0;
};

} // namespace Vornkit::Assembly::Feedback
