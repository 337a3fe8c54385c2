#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class CanvasGroup;
class FieldReader;
class RectTransform;
} // namespace Platform
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
}

namespace Tossmark {

class HumanPlayerController;
class LevelController;

// The first level's hint: a finger that swipes up over and over while the human may throw, until
// the human's first throw. It is shown once: the first throw is kept in the store, so the hint
// never comes back, on a replay of the first level or in a later run.
class SwipeHintView final : public Platform::Component {
public:
    static constexpr const char* kDoneKey = "swipeHintDone";

    // Whether the hint shows this frame.
    bool IsShowing() const { return showing_; }

    // Scene data: "finger" (a reference to the RectTransform that moves), "travel" (canvas units,
    // default 300), "period" (seconds a swipe takes, default 1.1).
    void ReadFields(Platform::FieldReader& fields);
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The human of the running first level, or nullptr when the hint has nothing to show for.
    HumanPlayerController* HumanToHint();
    void Show(bool show);
    void Animate();

    Platform::Ref<Platform::RectTransform> finger_;
    Platform::Ref<LevelController> level_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController> levels_;
    Platform::Vector2 fingerStart_{0.0f};
    float travel_ = 300.0f;
    float period_ = 1.1f;
    bool done_ = false;
    bool showing_ = true;
};

} // namespace Tossmark
