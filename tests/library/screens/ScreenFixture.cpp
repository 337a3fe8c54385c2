/*
 * Builds the scene the screen tests run in and supplies helpers that place elements on it and
 * advance its clock. The constructor sets up input, events, haptics, the scene container and a
 * canvas; screens are then injected from that container and elements are added below them.
 * Journalling elements hold a reference to the fixture's journal, so entries from all of them form
 * one sequence in order of time.
 */
#include "ScreenFixture.h"

#include <fmt/format.h>

#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace ScreensTest {

// Both branches return a resolved promise, so journalling adds no waiting time to the toggle being
// measured.
Platform::Promise<void> JournalElement::OnPreToggle(bool toggle, bool instantly) {
    if (instantly) return Platform::Promise<void>::Resolved();
    journal_.push_back(
        fmt::format("{} {} at {:.2f}", Owner().Name(), toggle ? "show" : "hide", GetEngine().GetTime().GameTime()));
    return Platform::Promise<void>::Resolved();
}

ScreenFixture::ScreenFixture()
    : input_(GetEngine().AddSystem<Platform::InputSystem>()),
      source_(input_.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f})),
      events_(GetEngine().AddSystem<Platform::EventSystem>(GetEngine())),
      pulses_(Platform::Haptics::Of(GetEngine()).UseBackend<Platform::RecordingHapticsBackend>(&GetEngine().GetTime())),
      container_(Platform::DiContainer::Create()) {
    container_->SetContextObject(CreateObject("Scene Context"), Platform::ContextKind::Scene);
    // Has to be bound before a screen is made, since making one injects it from this container.
    container_->Bind<Vornkit::Assembly::Feedback::FeedbackController>()
        .FromNewComponentOnNewObject()
        .UnderGroup("Default Controllers")
        .AsSingle();
    Step(1, 0.0f); // the input and event systems are ready; game time is still 0
    Platform::SceneObject& object = CreateObject("Canvas");
    canvas_ = &object.AddComponent<Platform::Canvas>();
    object.AddComponent<Platform::CanvasScaler>();
}

Platform::SceneObject& ScreenFixture::MakeRect(const std::string& name, Platform::SceneObject& parent,
                                               Platform::Vector2 position, Platform::Vector2 size) {
    Platform::SceneObject& object = CreateObject(name, &parent);
    auto& rect = object.UseTransform<Platform::RectTransform>();
    // With both anchors at one point the size delta is the actual size, and with the pivot at the
    // bottom left the position is that corner. Position {100, 100} and size {200, 100} cover x 100
    // to 300 and y 100 to 200.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

JournalElement& ScreenFixture::MakeElement(ScreenController& screen, const std::string& name, float duration,
                                           const std::string& kind) {
    Platform::SceneObject& object = MakeRect(name, screen.Owner(), {100, 100}, {200, 100});
    object.AddComponent<Platform::Image>();
    auto& element = object.AddComponent<JournalElement>(journal_);
    const auto* chosen =
        Vornkit::Assembly::Screens::Controller::ScreenElementAnimatorRegistry::Of(GetEngine()).FindByTitle(kind);
    // An unknown title gives null and leaves the element without an animator, which a test of that
    // failure depends on.
    if (chosen != nullptr) element.SetAnimatorType(chosen->type);
    element.SetAnimationDuration(duration);
    element.ToggleRegistration(true);
    return element;
}

// The promise is checked before each step, so a settled one returns 0 and others return whole
// steps: 0.3 s takes six. Running out of time is not reported as a failure; the caller sees it
// only in the returned time or the state of the promise.
double ScreenFixture::StepUntilSettled(const Platform::Promise<void>& promise, float seconds) {
    const double start = Now();
    while (promise.IsPending() && Now() - start < seconds) Step(1, kDt);
    return Now() - start;
}

} // namespace ScreensTest
