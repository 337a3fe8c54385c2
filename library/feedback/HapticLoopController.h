#pragma once

#include <memory>

#include "library/feedback/HapticLoopModel.h"
#include "library/feedback/IFeedbackObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {

class FeedbackController;

// Repeats one haptic pulse at a fixed interval while the loop is enabled (LoopEnabled; the
// component's own enabled state still switches its frame calls). The time left over when a pulse
// fires is dropped, so the period is the interval rounded up to whole frames; while disabled the
// counted time is kept, and counting resumes from it.
class HapticLoopController : public Platform::Component, public Platform::Injectable, public IFeedbackObject {
public:
    bool LoopEnabled() const { return enabled_; }
    void SetLoopEnabled(bool enabled) { enabled_ = enabled; }
    // The number passed with each pulse.
    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    // Never null: a null model is replaced by one with the defaults.
    const std::shared_ptr<HapticLoopModel>& Model() const { return model_; }
    void SetModel(std::shared_ptr<HapticLoopModel> model);
    // Seconds counted since the last pulse.
    float CountedTime() const { return time_; }

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnFrame() override;

private:
    bool enabled_ = false;
    int id_ = -1;
    std::shared_ptr<HapticLoopModel> model_ = std::make_shared<HapticLoopModel>();
    float time_ = 0.0f;
    Platform::Ref<FeedbackController> feedbackController_;
};

} // namespace Vornkit::Assembly::Feedback
