#pragma once

#include <optional>
#include <vector>

#include "library/feedback/IFeedbackObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"
#include "platform/promise/Promise.h"

namespace Platform {
class FieldReader;
class Text;
} // namespace Platform

namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}

namespace Vornkit::Assembly::View {

// A number that counts up towards TargetAmount one step at a time, with a pop of its label and a
// light haptic tick per step: gaps above 100 close in steps of 50 (0.1 s each), smaller ones in
// steps of 1 (0.05 s each, the very last 0.1 s). It never counts down: a lower target waits for
// the next SetAmount.
class AbstractCounterView : public Platform::Component, public Platform::Injectable, public Feedback::IFeedbackObject {
public:
    // Shows `value` at once and makes it the target.
    virtual void SetAmount(int value);
    int TargetAmount() const { return targetAmount_; }
    void SetTargetAmount(int amount) { targetAmount_ = amount; }
    // The number on display.
    int ShowAmount() const { return showAmount_; }
    // A step runs.
    bool IsAnimating() const { return isAnimating_; }

    Platform::Text* GetText() const { return text_.Get(); }
    void SetText(Platform::Text* text);

    // The label (from scene data, else from the container when bound) and the feedback controller.
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnFrame() override;

protected:
    // The number passed with each haptic request.
    virtual int FeedbackId() const { return -1; }
    // The animations of one step, waited for before the next: the label pops to 1.5 and bounces
    // back to its resting scale in `animationDuration` seconds of real time.
    virtual std::vector<Platform::Promise<void>> OnIncrease(float animationDuration);

private:
    void Step();
    void ShowNumber();

    Platform::Ref<Platform::Text> text_;
    Platform::Ref<Feedback::FeedbackController> feedbackController_;
    int showAmount_ = 0;
    int targetAmount_ = 0;
    bool isAnimating_ = false;
    std::optional<Platform::Vector3> restingScale_;
};

} // namespace Vornkit::Assembly::View
