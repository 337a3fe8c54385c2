/*
 * These tests check which feedback requests reach the haptics backend. A request passes only if
 * haptics are switched on, the invoker is a feedback source and a bound filter, if there is one,
 * agrees. The fixture's recording backend shows the pulses that got through, and the test filter
 * keeps its own list of questions, so a test can tell a veto from a request that never reached the
 * filter.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FeedbackFixture.h"

namespace {

using Platform::HapticType;
using Vornkit::Assembly::Feedback::FeedbackController;
using Vornkit::Assembly::Feedback::IFeedbackFilter;
using Vornkit::Assembly::Feedback::IFeedbackObject;

struct Source : IFeedbackObject {};
// The virtual destructor makes this type polymorphic, so whether it is a source can be asked at
// run time.
struct Bystander {
    virtual ~Bystander() = default;
};
// Without virtual functions this type cannot be cast dynamically to an unrelated base, so the
// controller has to accept and ignore it by its static type.
struct PlainRecord {
    int value = 0;
};

// Lets through only the requests of one source, and only with even numbers; remembers each question.
class EvenIdsOf final : public IFeedbackFilter {
public:
    explicit EvenIdsOf(const IFeedbackObject& allowed) : allowed_(allowed) {}
    bool ShouldApply(const IFeedbackObject& invoker, int id) override {
        // The question is stored before the verdict, so refused requests are listed too.
        asked.emplace_back(&invoker, id);
        return &invoker == &allowed_ && id % 2 == 0;
    }
    std::vector<std::pair<const IFeedbackObject*, int>> asked;

private:
    const IFeedbackObject& allowed_;
};

class FeedbackControllerTest : public FeedbackTest::FeedbackFixture {};

TEST_F(FeedbackControllerTest, OnlyFeedbackSourcesGetPulses) {
    FeedbackController& feedback = Feedback();
    const Source source;
    const Bystander bystander;
    const PlainRecord record;
    const Source* nothing = nullptr;

    feedback.Feedback(&source, HapticType::MediumImpact);
    feedback.Feedback(&bystander, HapticType::HeavyImpact);
    feedback.Feedback(&record, HapticType::HeavyImpact);
    feedback.Feedback(nothing, HapticType::HeavyImpact);
    // A source seen through another of its bases still counts.
    struct Both : Bystander, IFeedbackObject {
    } both;
    // The static type is no source, so the controller has to look at the whole object to find its
    // other base.
    feedback.Feedback(static_cast<const Bystander*>(&both), HapticType::Success, 3);

    EXPECT_EQ(pulses_.Types(), (std::vector<HapticType>{HapticType::MediumImpact, HapticType::Success}));
}

TEST_F(FeedbackControllerTest, ABoundFilterVetoesBySourceAndNumber) {
    const Source allowed;
    const Source other;
    auto filter = std::make_shared<EvenIdsOf>(allowed);
    // The filter is bound before Feedback() creates the controller, so that it is there when the
    // controller is resolved.
    container_->Bind<IFeedbackFilter>().FromInstance(std::static_pointer_cast<IFeedbackFilter>(filter));
    FeedbackController& feedback = Feedback();

    // Number 2 from the allowed source passes, 3 is odd, and 4 comes from the wrong source. The
    // last call leaves the number at its default of -1, and -1 % 2 is -1 in C++, not 0.
    feedback.Feedback(&allowed, HapticType::LightImpact, 2);
    feedback.Feedback(&allowed, HapticType::HeavyImpact, 3);
    feedback.Feedback(&other, HapticType::HeavyImpact, 4);
    feedback.Feedback(&allowed, HapticType::Warning); // -1 is odd

    EXPECT_EQ(pulses_.Types(), std::vector<HapticType>{HapticType::LightImpact});
    EXPECT_EQ(filter->asked.size(), 4u);
    EXPECT_EQ(filter->asked[2], std::make_pair(static_cast<const IFeedbackObject*>(&other), 4));
}

TEST_F(FeedbackControllerTest, SwitchedOffHapticsPlayNothingAndAskNoFilter) {
    const Source source;
    auto filter = std::make_shared<EvenIdsOf>(source);
    container_->Bind<IFeedbackFilter>().FromInstance(std::static_pointer_cast<IFeedbackFilter>(filter));
    FeedbackController& feedback = Feedback();
    ASSERT_TRUE(feedback.IsHapticEnabled());

    feedback.SetHapticEnabled(false);
    // Number 0 is even and the source is the allowed one, so the filter would agree. The silence
    // can only come from the switch.
    feedback.Feedback(&source, HapticType::LightImpact, 0);
    EXPECT_TRUE(pulses_.Pulses().empty());
    EXPECT_TRUE(filter->asked.empty());

    feedback.SetHapticEnabled(true);
    feedback.Feedback(&source, HapticType::LightImpact, 0);
    EXPECT_EQ(pulses_.Pulses().size(), 1u);
}

} // namespace
