#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/feedback/FeedbackController.h"
#include "library/screens/ScreenController.h"
#include "library/screens/ScreenElementController.h"
#include "platform/di/DiContainer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/promise/Promise.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ScreensTest {

using Vornkit::Assembly::Screens::Controller::ScreenController;
using Vornkit::Assembly::Screens::Controller::ScreenElementController;

// An element that writes "<name> show|hide at <game time>" into a journal when an animated toggle
// begins.
class JournalElement : public ScreenElementController {
public:
    explicit JournalElement(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    Platform::Promise<void> OnPreToggle(bool toggle, bool instantly) override;

private:
    std::vector<std::string>& journal_;
};

// A 1080x1920 screen with real input and UI event dispatch, one canvas with a 1080x1920 reference
// resolution, a scene context binding the feedback controller, and haptics recorded.
class ScreenFixture : public TestSupport::EngineFixture {
protected:
    ScreenFixture();

    // A screen covering the canvas; made inactive when `shown` is false.
    template <typename T = ScreenController, typename... Args>
    T& MakeScreen(const std::string& name, bool shown = false, Args&&... args) {
        Platform::SceneObject& object = MakeRect(name, CanvasObject(), {0, 0}, {0, 0});
        auto& rect = static_cast<Platform::RectTransform&>(object.GetTransform());
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        if (!shown) object.SetActive(false);
        T& screen = object.AddUncreatedComponent<T>(std::forward<Args>(args)...);
        container_->InjectComponent(screen);
        GetEngine().CreateComponent(screen);
        return screen;
    }

    // An element object with an image, anchored and pivoted at its bottom left, under `parent`.
    Platform::SceneObject& MakeRect(const std::string& name, Platform::SceneObject& parent, Platform::Vector2 position,
                                    Platform::Vector2 size);

    // A journalling element with an animator of the given kind title, registered with `screen`.
    JournalElement& MakeElement(ScreenController& screen, const std::string& name, float duration,
                                const std::string& kind = "Scale");

    // Steps until `promise` settles or `seconds` pass; returns the game time it took.
    double StepUntilSettled(const Platform::Promise<void>& promise, float seconds = 10.0f);

    Platform::SceneObject& CanvasObject() { return canvas_->Owner(); }
    double Now() { return GetEngine().GetTime().GameTime(); }
    void Tap(Platform::Vector2 at) {
        source_.Tap(0, at);
        Step(3, kDt);
    }

    static constexpr float kDt = 0.05f;

    Platform::InputSystem& input_;
    Platform::ScriptedTouchSource& source_;
    Platform::EventSystem& events_;
    Platform::RecordingHapticsBackend& pulses_;
    std::shared_ptr<Platform::DiContainer> container_;
    Platform::Canvas* canvas_ = nullptr;
    std::vector<std::string> journal_;
};

} // namespace ScreensTest
