#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "EngineFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace UiTest {

// Writes every pointer event it receives as "<object>:<kind> <x>,<y>" into a shared list.
class PointerRecorder : public Platform::Component,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IPointerClickHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const Platform::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const Platform::PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const Platform::PointerEventData& e) override { Write("click", e); }
    std::vector<Platform::PointerEventData> received;

private:
    void Write(const char* kind, const Platform::PointerEventData& e) {
        received.push_back(e);
        log_.push_back(fmt::format("{}:{} {},{}", Owner().Name(), kind, e.position.x, e.position.y));
    }
    std::vector<std::string>& log_;
};

// A 1080x1920 screen, a scripted source, the event system and one root canvas laid out for
// 1080x1920 (so canvas units are pixels until a test changes the screen).
class UiFixture : public TestSupport::EngineFixture {
protected:
    UiFixture()
        : input_(GetEngine().AddSystem<Platform::InputSystem>()),
          source_(input_.UseSource<Platform::ScriptedTouchSource>(Platform::ScreenMetrics{1080, 1920, 400.0f})),
          events_(GetEngine().AddSystem<Platform::EventSystem>(GetEngine())) {
        Step();
        canvas_ = &MakeCanvas("Canvas");
    }

    Platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Platform::SceneObject& object = CreateObject(name);
        Platform::Canvas& canvas = object.AddComponent<Platform::Canvas>();
        object.AddComponent<Platform::CanvasScaler>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element anchored at the bottom left of its parent, its pivot at its own bottom left.
    Platform::RectTransform& MakeRect(const std::string& name, Platform::SceneObject& parent,
                                      Platform::Vector2 position, Platform::Vector2 size) {
        Platform::SceneObject& object = CreateObject(name, &parent);
        auto& rect = object.UseTransform<Platform::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    Platform::Image& MakeImage(const std::string& name, Platform::SceneObject& parent, Platform::Vector2 position,
                               Platform::Vector2 size) {
        return MakeRect(name, parent, position, size).Owner().AddComponent<Platform::Image>();
    }

    PointerRecorder& Record(Platform::SceneObject& object) { return object.AddComponent<PointerRecorder>(log_); }

    // A finger down in one frame and up in the next, at the same point.
    void Tap(Platform::Vector2 at, int finger = 0) {
        source_.Tap(finger, at);
        Step(3);
    }

    Platform::SceneObject& CanvasObject() { return canvas_->Owner(); }

    Platform::InputSystem& input_;
    Platform::ScriptedTouchSource& source_;
    Platform::EventSystem& events_;
    Platform::Canvas* canvas_ = nullptr;
    std::vector<std::string> log_;
};

} // namespace UiTest
