#include "library/input/InputController.h"

#include <limits>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/di/DiContainer.h"
#include "platform/input/InputSystem.h"

namespace Vornkit::Assembly::Input {

void InputController::Inject(Platform::Injector& injector) {
    // Filters are placed in scenes that may open after this controller: resolve them on first use.
    container_ = injector.Container().shared_from_this();
}

void InputController::OnSingleTouch(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("InputController.OnSingleTouch: the callback is empty");
    singleTouchCallbacks_.push_back(std::move(callback));
}

Platform::Promise<void> InputController::OnSingleTouch() {
    if (isTouching_) return Platform::Promise<void>::Resolved();
    Platform::Promise<void> promise;
    singleTouchCallbacks_.push_back([promise] { promise.Resolve(); });
    return promise;
}

Platform::Vector2 InputController::GetTouchPosition() const {
    const Platform::InputSystem* input = Input();
    if (input == nullptr || input->TouchCount() == 0) return lastTouchPosition_;
    return input->GetTouch(0).position;
}

float InputController::ScreenDensity() const {
    const float dpi = Platform::InputSystem::ScreenOf(GetEngine()).dpi;
    return dpi > 0.0f ? dpi : kFallbackDensity;
}

const Platform::InputSystem* InputController::Input() const { return GetEngine().FindSystem<Platform::InputSystem>(); }

void InputController::OnFrame() {
    const bool counting = TouchesCount();
    ReadTouches();
    isTouching_ = !touches_.empty() && counting;
    ReleasePass(counting);
    PressPass(counting);
    if (!touches_.empty() && counting) RunSingleTouchCallbacks(std::numeric_limits<std::size_t>::max());
}

bool InputController::TouchesCount() {
    if (!filtersResolved_) {
        filtersResolved_ = true;
        if (auto container = container_.lock(); container != nullptr && !container->IsDisposed()) {
            inputFilterController_ = container->ResolveAllRefs<InputFilterController>();
        }
    }
    if (inputFilterController_.empty()) return true;
    for (const Platform::Ref<InputFilterController>& filter : inputFilterController_) {
        // A destroyed filter is no longer pressed.
        if (const InputFilterController* live = filter.Get(); live != nullptr && live->IsTouching()) return true;
    }
    return false;
}

void InputController::ReadTouches() {
    touches_.clear();
    const Platform::InputSystem* input = Input();
    if (input == nullptr) return;
    for (const Platform::Touch& touch : input->Touches()) {
        touches_.push_back(TouchModel{touch.position, static_cast<int>(touches_.size())});
    }
}

void InputController::ReleasePass(bool counting) {
    // Indices seen so far are 0..size-1, and the list's indices 0..count-1: an index is present
    // exactly when it is below the touch count. Handlers cannot add indices, so the size is a snapshot.
    const std::size_t seen = lastTouches_.size();
    for (std::size_t k = 0; k < seen; ++k) {
        if (counting && k < touches_.size()) continue;
        if (!lastTouches_[k]) continue;
        lastTouches_[k] = false;
        RunTouchEnd(static_cast<int>(k));
    }
}

void InputController::PressPass(bool counting) {
    for (const TouchModel& touch : touches_) {
        const auto index = static_cast<std::size_t>(touch.Index);
        if (index >= lastTouches_.size()) lastTouches_.resize(index + 1, false);
        if (!counting) continue;
        if (!lastTouches_[index]) {
            lastTouches_[index] = true;
            RunTouchStart(touch);
        }
        if (touch.Index == 0) {
            frameDelta_ = (touch.Position - lastTouchPosition_) / ScreenDensity();
            lastTouchPosition_ = touch.Position;
        }
    }
}

void InputController::RunTouchStart(const TouchModel& touch) {
    if (touch.Index == 0) lastTouchPosition_ = touch.Position;
    touch_.Raise(true);
    // Only what was queued before this start runs now; a callback queued by one of them waits for
    // the next run (at the latest at the end of this frame's update).
    RunSingleTouchCallbacks(singleTouchCallbacks_.size());
    touchStart_.Raise();
}

void InputController::RunTouchEnd(int index) {
    if (index == 0) frameDelta_ = Platform::Vector2(0.0f);
    if (isTouching_) return;
    touch_.Raise(false);
    touchEnd_.Raise();
}

void InputController::RunSingleTouchCallbacks(std::size_t count) {
    for (std::size_t run = 0; run < count && !singleTouchCallbacks_.empty(); ++run) {
        // Taken out before the call, so a callback may queue another or throw without losing the rest.
        std::function<void()> callback = std::move(singleTouchCallbacks_.front());
        singleTouchCallbacks_.erase(singleTouchCallbacks_.begin());
        callback();
    }
}

} // namespace Vornkit::Assembly::Input
