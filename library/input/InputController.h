#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "library/input/IInputController.h"
#include "library/input/InputFilterController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/events/Event.h"

namespace Platform {
class DiContainer;
class InputSystem;
} // namespace Platform

namespace Vornkit::Assembly::Input {

// Reads the platform's touches once a frame (in its per-frame update), keeps a down flag per touch
// index and raises Touch, TouchStart and TouchEnd; see IInputController for the contract.
//
// One frame: (1) touches count when no filter is known or one of them is pressed; (2) this frame's
// touches are listed; (3) IsTouching = any touch and counting; (4) release pass over every index
// seen so far: a down index whose touch is gone, or every down index when touches do not count, is
// released (touch end); (5) press pass in list order: an index that is up goes down (touch start)
// while touches count, and touch 0 updates FrameDelta; (6) the single-touch queue runs while a
// counting touch is down.
//
// Filters are every InputFilterController bound in the container that injected this controller,
// resolved on first use; without a container (or with none bound) every touch counts.
// Steady state: a frame allocates nothing.
class InputController : public Platform::Component, public Platform::Injectable, public IInputController {
public:
    // One touch of the current frame.
    struct TouchModel {
        Platform::Vector2 Position{0.0f};
        // Place in this frame's touch list; not a stable finger identifier.
        int Index = 0;
    };

    // Used where the platform cannot tell the screen's density (it reports 0).
    static constexpr float kFallbackDensity = 160.0f;

    bool IsTouching() const override { return isTouching_; }
    Platform::Vector2 FrameDelta() const override { return frameDelta_; }
    Platform::Event<bool>& Touch() override { return touch_; }
    Platform::Event<>& TouchStart() override { return touchStart_; }
    Platform::Event<>& TouchEnd() override { return touchEnd_; }
    void OnSingleTouch(std::function<void()> callback) override;
    Platform::Promise<void> OnSingleTouch() override;
    Platform::Vector2 GetTouchPosition() const override;

    // Last recorded position of touch 0, in pixels.
    Platform::Vector2 LastTouchPosition() const { return lastTouchPosition_; }
    // This frame's touches as last read (all of them, counting or not).
    const std::vector<TouchModel>& Touches() const { return touches_; }
    // The screen's pixels per inch, kFallbackDensity when the platform reports none.
    float ScreenDensity() const;

    void Inject(Platform::Injector& injector) override;
    void OnFrame() override;

private:
    const Platform::InputSystem* Input() const;
    bool TouchesCount();
    void ReadTouches();
    void ReleasePass(bool counting);
    void PressPass(bool counting);
    void RunTouchStart(const TouchModel& touch);
    void RunTouchEnd(int index);
    // Runs at most `count` callbacks from the front of the queue (all, including ones queued
    // meanwhile, when count is SIZE_MAX).
    void RunSingleTouchCallbacks(std::size_t count);

    bool isTouching_ = false;
    Platform::Vector2 frameDelta_{0.0f};
    Platform::Vector2 lastTouchPosition_{0.0f};
    Platform::Event<bool> touch_;
    Platform::Event<> touchStart_;
    Platform::Event<> touchEnd_;
    std::vector<std::function<void()>> singleTouchCallbacks_;
    std::vector<Platform::Ref<InputFilterController>> inputFilterController_;
    bool filtersResolved_ = false;
    // Down flag per touch index; an index gets its entry when first seen and keeps it.
    std::vector<bool> lastTouches_;
    std::vector<TouchModel> touches_;
    std::weak_ptr<Platform::DiContainer> container_;
};

} // namespace Vornkit::Assembly::Input
