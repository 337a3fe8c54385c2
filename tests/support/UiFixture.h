#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PointerRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TestSupport {

// A 1080x1920 screen at 400 pixels per inch fed by a script, the real UI event system, and one root
// canvas laid out for 1080x1920 (so canvas units are pixels until a test changes the screen). One
// frame has run, with no game time passed, when a test begins.
class UiFixture : public EngineFixture {
protected:
    UiFixture();

    // A root canvas with a scaler, drawn and hit-tested above canvases of a lower sorting order.
    Platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0);

    // An element anchored at the bottom left of `parent`, its pivot at its own bottom left.
    Platform::RectTransform& MakeRect(const std::string& name, Platform::SceneObject& parent,
                                      Platform::Vector2 position, Platform::Vector2 size);
    Platform::Image& MakeImage(const std::string& name, Platform::SceneObject& parent, Platform::Vector2 position,
                               Platform::Vector2 size);

    // A recorder of the pointer events that reach `object`, writing into pointerLog_.
    PointerRecorder& Record(Platform::SceneObject& object);

    // A finger down in one frame and up in the next at the same point: three frames of `dt`.
    void Tap(Platform::Vector2 at, int finger = 0, float dt = 1.0f / 60.0f);

    Platform::SceneObject& CanvasObject() { return canvas_->Owner(); }

    Platform::InputSystem& input_;
    Platform::ScriptedTouchSource& source_;
    Platform::EventSystem& events_;
    Platform::Canvas* canvas_ = nullptr;
    std::vector<std::string> pointerLog_;
};

} // namespace TestSupport
