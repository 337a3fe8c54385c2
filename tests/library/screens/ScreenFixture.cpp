/*
 * Sets up haptics recording and the injection container for the screen tests, and supplies the
 * journal hook, the element factory and the frame-stepping wait they share.
 */
#include "ScreenFixture.h"

#include <fmt/format.h>

#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace ScreensTest {

Platform::Promise<void> JournalElement::OnPreToggle(bool toggle, bool instantly) {
    // Instant toggles leave no entry, so tests can put an element into a starting state without
    // disturbing the journal.
    if (instantly) return Platform::Promise<void>::Resolved();
    journal_.push_back(
        fmt::format("{} {} at {:.2f}", Owner().Name(), toggle ? "show" : "hide", GetEngine().GetTime().GameTime()));
    return Platform::Promise<void>::Resolved();
}

ScreenFixture::ScreenFixture()
    : pulses_(Platform::Haptics::Of(GetEngine()).UseBackend<Platform::RecordingHapticsBackend>(&GetEngine().GetTime())),
      container_(Platform::DiContainer::Create()) {
    container_->SetContextObject(CreateObject("Scene Context"), Platform::ContextKind::Scene);
    // MakeScreen injects a screen before creating it, so this binding has to be in place before
    // the first screen is made.
    container_->Bind<Vornkit::Assembly::Feedback::FeedbackController>()
        .FromNewComponentOnNewObject()
        .UnderGroup("Default Controllers")
        .AsSingle();
}

JournalElement& ScreenFixture::MakeElement(ScreenController& screen, const std::string& name, float duration,
                                           const std::string& kind) {
    Platform::SceneObject& object = MakeImage(name, screen.Owner(), {100, 100}, {200, 100}).Owner();
    auto& element = object.AddComponent<JournalElement>(journal_);
    const auto* chosen =
        Vornkit::Assembly::Screens::Controller::ScreenElementAnimatorRegistry::Of(GetEngine()).FindByTitle(kind);
    // An unknown title is allowed and leaves the element without an animator, which the failure
    // test relies on.
    if (chosen != nullptr) element.SetAnimatorType(chosen->type);
    element.SetAnimationDuration(duration);
    element.ToggleRegistration(true);
    return element;
}

// Time advances in whole frames of kDt, so a 0.3 s wait is six steps. A promise that has already
// settled returns 0, and one that stays pending simply runs the time out.
double ScreenFixture::StepUntilSettled(const Platform::Promise<void>& promise, float seconds) {
    const double start = Now();
    while (promise.IsPending() && Now() - start < seconds) Step(1, kDt);
    return Now() - start;
}

} // namespace ScreensTest
