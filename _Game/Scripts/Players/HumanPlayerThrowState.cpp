/*
 * Turns touches into throw input. Begin subscribes to touch start and end, Tick samples the
 * position while a touch is held, and the end of the touch passes the difference to the base's
 * HandleInput.
 */
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"

#include "library/input/IInputController.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

void HumanPlayerThrowState::Inject(Platform::Injector& injector) {
    PlayerThrowState::Inject(injector);
    injector.Field(inputController_);
}

void HumanPlayerThrowState::Begin() {
    PlayerThrowState::Begin();
    inputController_->TouchStart().Subscribe(this, &HumanPlayerThrowState::OnTouchStart);
    inputController_->TouchEnd().Subscribe(this, &HumanPlayerThrowState::OnTouchEnd);
    listeningToInput_ = true;
}

void HumanPlayerThrowState::Tick() {
    if (inputController_ && inputController_->IsTouching()) currentPosition_ = inputController_->GetTouchPosition();
}

void HumanPlayerThrowState::OnTouchStart() {
    startPosition_ = inputController_->GetTouchPosition();
    touchStarted_ = true;
}

void HumanPlayerThrowState::OnTouchEnd() {
    // Without a start of its own the swipe would run from (0, 0), the screen's corner.
    if (!touchStarted_) return;
    touchStarted_ = false;
    // The end point is the last one Tick sampled, not read here: a swipe from (100, 200) to (130,
    // 500) gives (30, 300).
    HandleInput(currentPosition_ - startPosition_);
}

void HumanPlayerThrowState::StopListeningToInput() {
    // Finish and Stop both come here, so the flag turns a second call into a no-op.
    if (!listeningToInput_) return;
    listeningToInput_ = false;
    if (!inputController_) return;
    inputController_->TouchStart().Unsubscribe(this, &HumanPlayerThrowState::OnTouchStart);
    inputController_->TouchEnd().Unsubscribe(this, &HumanPlayerThrowState::OnTouchEnd);
}

void HumanPlayerThrowState::Finish() {
    StopListeningToInput();
    PlayerThrowState::Finish();
}

void HumanPlayerThrowState::Stop() {
    StopListeningToInput();
    PlayerThrowState::Stop();
}

} // namespace Tossmark
