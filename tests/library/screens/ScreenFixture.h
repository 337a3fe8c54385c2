#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "library/feedback/FeedbackController.h"
#include "library/screens/ScreenController.h"
#include "library/screens/ScreenElementController.h"
#include "platform/di/DiContainer.h"
#include "platform/promise/Promise.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"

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

// The UI fixture's screen, event system and canvas, a scene context binding the feedback
// controller, and haptics recorded. Tests step frames of kDt.
class ScreenFixture : public TestSupport::UiFixture {
protected:
    ScreenFixture();

    // A screen covering the canvas; made inactive when `shown` is false.
    template <typename T = ScreenController, typename... Args>
    T& MakeScreen(const std::string& name, bool shown = false, Args&&... args) {
        Platform::RectTransform& rect = MakeRect(name, CanvasObject(), {0, 0}, {0, 0});
        Platform::SceneObject& object = rect.Owner();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        if (!shown) object.SetActive(false);
        T& screen = object.AddUncreatedComponent<T>(std::forward<Args>(args)...);
        container_->InjectComponent(screen);
        GetEngine().CreateComponent(screen);
        return screen;
    }

    // A journalling element with an animator of the given kind title, registered with `screen`.
    JournalElement& MakeElement(ScreenController& screen, const std::string& name, float duration,
                                const std::string& kind = "Scale");

    // Steps until `promise` settles or `seconds` pass; returns the game time it took.
    double StepUntilSettled(const Platform::Promise<void>& promise, float seconds = 10.0f);

    double Now() { return GetEngine().GetTime().GameTime(); }

    static constexpr float kDt = 0.05f;

    Platform::RecordingHapticsBackend& pulses_;
    std::shared_ptr<Platform::DiContainer> container_;
    std::vector<std::string> journal_;
};

} // namespace ScreensTest
