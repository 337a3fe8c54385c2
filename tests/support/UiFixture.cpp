/*
 * Sets up an engine with scripted touch input, UI events and a root canvas, then offers builders
 * for elements on it. Taps are queued on the touch source and take effect as frames are stepped;
 * recorders attached to objects write what arrives into one shared log.
 */
#include "UiFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasScaler.h"

namespace TestSupport {

// The members are initialised in the order the class declares them, which matters here: the touch
// source is created through input_, so input_ must come first.
UiFixture::UiFixture()
    : input_(GetEngine().AddSystem<Platform::InputSystem>()),
      source_(input_.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f})),
      events_(GetEngine().AddSystem<Platform::EventSystem>(GetEngine())) {
    Step(1, 0.0f); // the input and event systems are ready; game time is still 0
    canvas_ = &MakeCanvas("Canvas");
}

Platform::Canvas& UiFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    Platform::SceneObject& object = CreateObject(name);
    Platform::Canvas& canvas = object.AddComponent<Platform::Canvas>();
    object.AddComponent<Platform::CanvasScaler>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Platform::RectTransform& UiFixture::MakeRect(const std::string& name, Platform::SceneObject& parent,
                                             Platform::Vector2 position, Platform::Vector2 size) {
    Platform::SceneObject& object = CreateObject(name, &parent);
    auto& rect = object.UseTransform<Platform::RectTransform>();
    // With both anchors on one point, the size delta is the element's full size, and with the
    // pivot at zero the position is its bottom left corner: position 10,20 and size 30,40 span 10
    // to 40 across and 20 to 60 up.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Platform::Image& UiFixture::MakeImage(const std::string& name, Platform::SceneObject& parent,
                                      Platform::Vector2 position, Platform::Vector2 size) {
    return MakeRect(name, parent, position, size).Owner().AddComponent<Platform::Image>();
}

// Every recorder made here shares pointerLog_, so the log keeps the order of events between
// objects.
PointerRecorder& UiFixture::Record(Platform::SceneObject& object) {
    return object.AddComponent<PointerRecorder>(pointerLog_);
}

void UiFixture::Tap(Platform::Vector2 at, int finger, float dt) {
    source_.Tap(finger, at);
    Step(3, dt);
}

} // namespace TestSupport
