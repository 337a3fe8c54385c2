/*
 * Checks how queued SDL finger, mouse, key and window events come out as touches and key states of
 * the input system. Each test opens a window, pushes events, and calls Frame, which hands the
 * queue to the touch source through the sinks and then steps the engine once. Expectations are
 * then read from the input system, so the number of Frame calls between pushes and checks is part
 * of what is tested. SDL measures y from the top and the touches from the bottom, hence the
 * flipped heights in the expected positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DisplayRequirement.h"
#include "EngineFixture.h"
#include "SdlTestWindow.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/backends/sdl_gl/SdlTouchSource.h"
#include "platform/input/InputSystem.h"

namespace {

using Platform::InputSystem;
using Platform::Key;
using Platform::TouchPhase;
using Platform::Vector2;
using TestSupport::SdlTestWindow;

// Stands for a touch screen; it only has to differ from SDL_MOUSE_TOUCHID, the device SDL uses for
// fingers made from the mouse.
constexpr SDL_TouchID kScreen = 7;
constexpr float kWidth = static_cast<float>(SdlTestWindow::kWidth);
constexpr float kHeight = static_cast<float>(SdlTestWindow::kHeight);

class SdlTouchSourceTest : public TestSupport::EngineFixture {
protected:
    // Call it after TOSSMARK_REQUIRE_DISPLAY(), since the window's constructor throws when it
    // cannot open. input_ and source_ only borrow objects reached through the engine and are not
    // to be used after TearDown.
    void Open() {
        window_ = std::make_unique<SdlTestWindow>();
        input_ = &GetEngine().AddSystem<InputSystem>();
        source_ = &input_->UseSource<Platform::SdlTouchSource>(window_->Window());
        sinks_.Add(*source_);
    }
    // What the window's loop does: hand the queued events to the sinks, then run a frame.
    void Frame() {
        window_->Dispatch(sinks_);
        Step();
    }
    const Platform::Touch& Only() {
        // An ASSERT returns without a value, which a function with a return type does not allow,
        // so this is an EXPECT.
        EXPECT_EQ(input_->TouchCount(), 1);
        return input_->GetTouch(0);
    }
    void TearDown() override {
        // The engine goes first because the touch source was given the SDL window, which must
        // outlive it. In a skipped test window_ is still null and reset does nothing.
        EngineFixture::TearDown();
        window_.reset();
    }

    std::unique_ptr<SdlTestWindow> window_;
    InputSystem* input_ = nullptr;
    Platform::SdlTouchSource* source_ = nullptr;
    Platform::SdlEvents sinks_;
};

TEST_F(SdlTouchSourceTest, AFingerIsATouchInDrawablePixelsFromTheBottomLeftThroughItsPhases) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 1001, 0.25f, 0.1f);
    Frame();
    EXPECT_EQ(input_->Screen().width, SdlTestWindow::kWidth);
    EXPECT_EQ(input_->Screen().height, SdlTestWindow::kHeight);
    EXPECT_GE(input_->Screen().dpi, 20.0f);
    // SDL's finger number 1001 becomes the small id 1; id 0 is the mouse's.
    EXPECT_EQ(Only().fingerId, 1);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    // A finger 0.1 down from the top is 0.9 up from the bottom: (135, 864) in a window of 540x960.
    EXPECT_EQ(Only().position, Vector2(0.25f * kWidth, 0.9f * kHeight));

    window_->PushFinger(SDL_FINGERMOTION, kScreen, 1001, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().position, Vector2(0.5f * kWidth, 0.5f * kHeight));

    // A frame without events turns Moved into Stationary; the touch stays listed for as long as
    // the finger is down.
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    window_->PushFinger(SDL_FINGERUP, kScreen, 1001, 0.5f, 0.25f);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    // The release carries a position of its own, which the ended touch must take over: 0.25 from
    // the top is 720 from the bottom.
    EXPECT_EQ(Only().position, Vector2(0.5f * kWidth, 0.75f * kHeight));
    Frame();
    EXPECT_EQ(input_->TouchCount(), 0);
}

TEST_F(SdlTouchSourceTest, ATapWithinOneFrameBeginsInOneFrameAndEndsInTheNext) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // Both the finger and the mouse go down and up before a single frame runs. If the release were
    // applied at once, a game that looks once per frame would miss the Began phase.
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 5, 0.5f, 0.5f);
    window_->PushFinger(SDL_FINGERUP, kScreen, 5, 0.5f, 0.5f);
    window_->PushClick(100, 200);
    Frame();
    ASSERT_EQ(input_->TouchCount(), 2);
    EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input_->GetTouch(1).phase, TouchPhase::Began);
    // Nothing new is pushed here: the releases held back from the first frame come out in this
    // one.
    Frame();
    ASSERT_EQ(input_->TouchCount(), 2);
    EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input_->GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input_->TouchCount(), 0);
}

TEST_F(SdlTouchSourceTest, TheMouseIsTouchZeroWhileTheLeftButtonIsDownAndSynthesisedTwinsCountOnce) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // Hovering and other buttons are no touch.
    window_->PushMouseMotion(50, 50, 0, false);
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, 60, 60, 0, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(input_->TouchCount(), 0);

    // A real click and the finger SDL makes of it; a real finger and the mouse SDL makes of it.
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    // The twin lies on the same point as the click, (100, 200) as fractions of the window, but
    // comes from the mouse's touch device.
    window_->PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100.0f / kWidth, 200.0f / kHeight);
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 9, 0.75f, 0.75f);
    // The other way round: 405 of 540 and 720 of 960 are both 0.75, the place of the real finger,
    // and SDL_TOUCH_MOUSEID marks the mouse as made from a touch.
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, 405, 720, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(input_->TouchCount(), 2);
    EXPECT_EQ(input_->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input_->GetTouch(0).position, Vector2(100.0f, kHeight - 200.0f));
    EXPECT_EQ(input_->GetTouch(1).fingerId, 1);
    EXPECT_EQ(input_->GetTouch(1).position, Vector2(0.75f * kWidth, 0.25f * kHeight));

    window_->PushMouseMotion(120, 260);
    // The twins now move to places far from their originals, so a twin that was wrongly followed
    // would show in the checks below.
    window_->PushFinger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f);
    window_->PushMouseMotion(10, 10, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(input_->TouchCount(), 2);
    EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Moved);
    // The mouse went from (100, 200) to (120, 260). Measured from the bottom, y fell from 760 to
    // 700, so the delta is (20, -60).
    EXPECT_EQ(input_->GetTouch(0).deltaPosition, Vector2(20.0f, -60.0f));
    EXPECT_EQ(input_->GetTouch(1).phase, TouchPhase::Stationary);

    window_->PushMouseButton(SDL_MOUSEBUTTONUP, 120, 260);
    // The mouse and its twin both let go, yet only touch 0 ends; the real finger was not lifted
    // and stays Stationary.
    window_->PushFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f);
    Frame();
    EXPECT_EQ(input_->FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input_->FindTouch(1)->phase, TouchPhase::Stationary);
}

TEST_F(SdlTouchSourceTest, FingerIdsStayPutAndAreNotReusedWhileTheirLastTouchIsListed) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // The two fingers get ids 1 and 2 in order of landing.
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 100, 0.1f, 0.1f);
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 200, 0.2f, 0.2f);
    Frame();
    // The first finger is lifted and a new one lands in the same frame: they must not merge.
    window_->PushFinger(SDL_FINGERUP, kScreen, 100, 0.1f, 0.1f);
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 300, 0.3f, 0.3f);
    Frame();
    // Three touches for two fingers on the glass: the lifted one is listed for one more frame with
    // id 1, so the new finger has to take 3.
    ASSERT_EQ(input_->TouchCount(), 3);
    EXPECT_EQ(input_->FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(input_->FindTouch(2)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input_->FindTouch(3)->phase, TouchPhase::Began);
    Frame();
    // The touch with id 1 is gone from the list: the next finger may have it again.
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 400, 0.4f, 0.4f);
    Frame();
    ASSERT_NE(input_->FindTouch(1), nullptr);
    EXPECT_EQ(input_->FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input_->FindTouch(1)->position, Vector2(0.4f * kWidth, 0.6f * kHeight));
    // Ids 2 and 3 are still held, and the new finger brings the count back to three.
    EXPECT_EQ(input_->TouchCount(), 3);
}

TEST_F(SdlTouchSourceTest, KeysReachTheKeyStateAndAQuickPressLastsOneFrame) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    window_->PushKey(SDL_KEYDOWN, SDLK_F1);
    window_->PushKey(SDL_KEYDOWN, SDLK_F2);
    // F2 goes down and up before the frame runs. The press shows in this frame and the release
    // only in the next, as with a quick tap.
    window_->PushKey(SDL_KEYUP, SDLK_F2);
    window_->PushKey(SDL_KEYDOWN, SDLK_q);
    window_->PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);
    Frame();
    EXPECT_TRUE(input_->GetKeyDown(Key::F1));
    EXPECT_TRUE(input_->GetKeyDown(Key::F2));
    EXPECT_TRUE(input_->GetKey(Key::Q));
    EXPECT_FALSE(input_->GetKeyUp(Key::F2));

    // A repeat from a held key must leave it held without reporting a second press.
    window_->PushKey(SDL_KEYDOWN, SDLK_F1, true);
    window_->PushKey(SDL_KEYUP, SDLK_q);
    Frame();
    EXPECT_TRUE(input_->GetKey(Key::F1));
    EXPECT_FALSE(input_->GetKeyDown(Key::F1));
    EXPECT_TRUE(input_->GetKeyUp(Key::F2));
    EXPECT_TRUE(input_->GetKeyUp(Key::Q));
}

TEST_F(SdlTouchSourceTest, LosingFocusCancelsTouchesAndReleasesHeldKeys) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 1, 0.5f, 0.5f);
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    window_->PushKey(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    // This passes the filter in Dispatch because PushWindowEvent marks it; a focus loss sent by
    // the X server would be dropped.
    window_->PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // What the other window does with the finger is no longer ours.
    window_->PushFinger(SDL_FINGERUP, kScreen, 1, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input_->TouchCount(), 2);
    EXPECT_EQ(input_->GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input_->GetTouch(1).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input_->GetKeyUp(Key::Space));
    // The cancelled touches are still listed for this frame, but the source itself no longer
    // follows any pointer.
    EXPECT_EQ(source_->ActivePointerCount(), 0);
}

TEST_F(SdlTouchSourceTest, TheScreenFollowsTheWindowSize) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    SDL_SetWindowSize(window_->Window(), 400, 600);
    // The X server answers a resize in its own time, so the queue is polled until the source has
    // the new width, for up to two seconds.
    ASSERT_TRUE(window_->DispatchUntil(sinks_, [this] { return source_->Screen().width == 400; }))
        << "no resize arrived; the screen is " << source_->Screen().width << "x" << source_->Screen().height;
    // The source already knows the new size; a step is needed before the input system reports it.
    Step();
    EXPECT_EQ(input_->Screen().width, 400);
    EXPECT_EQ(input_->Screen().height, 600);
    window_->PushFinger(SDL_FINGERDOWN, kScreen, 1, 0.5f, 0.25f);
    Frame();
    // Positions use the new size: 0.5 of 400 is 200, and 0.25 from the top of 600 is 450 from the
    // bottom.
    EXPECT_EQ(Only().position, Vector2(200.0f, 450.0f));
}

} // namespace
