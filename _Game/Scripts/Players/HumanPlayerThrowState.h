#pragma once

#include "_Game/Scripts/Players/PlayerThrowState.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Input {
class IInputController;
}

namespace Tossmark {

// The human's throw: a swipe. At TouchStart the touch position is the start point; every frame
// while a touch is down the touch position is the current point; at TouchEnd the swipe (current -
// start, in screen pixels) goes to HandleInput. A touch that starts and ends between two samples
// uses the last sampled current point (initially (0, 0)). A touch that was already down when the
// state began (its start belongs to no swipe of this state) is ignored when it ends. Listens to
// the input only while it is the current state. Injected besides the base's: IInputController.
class HumanPlayerThrowState : public PlayerThrowState {
public:
    const Platform::Vector2& StartPosition() const { return startPosition_; }
    const Platform::Vector2& CurrentPosition() const { return currentPosition_; }

    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Tick() override;
    void Stop() override;

protected:
    void Finish() override;

private:
    void OnTouchStart();
    void OnTouchEnd();
    void StopListeningToInput();

    Platform::Ref<Vornkit::Assembly::Input::IInputController> inputController_;
    Platform::Vector2 startPosition_{0.0f};
    Platform::Vector2 currentPosition_{0.0f};
    bool listeningToInput_ = false;
    bool touchStarted_ = false; // a TouchStart came while this state listened
};

} // namespace Tossmark
