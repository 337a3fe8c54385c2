/*
 * Drives the editor's scene view with SDL events and checks what it does with them and what it
 * leaves for others. A test opens the window and scene, pushes events onto SDL's queue and calls
 * Dispatch, which passes them to the scene view's input and then to a recorder of leftover
 * presses. The results show in the selected object, the editor camera's distance, the handle's
 * mode and the box's position. Open must come first in each test, after the display check, because
 * the members it fills are null until then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DisplayRequirement.h"
#include "EngineFixture.h"
#include "SdlTestWindow.h"
#include "platform/backends/sdl_gl/SdlEvents.h"
#include "platform/backends/sdl_gl/SdlSceneViewInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/SceneViewController.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Platform::SceneObject;
using Platform::Vector2;
using TestSupport::SdlTestWindow;

// Records what reaches the sinks after the scene view's.
class Leftovers final : public Platform::ISdlEventSink {
public:
    // Counts presses, wheel turns and key downs but not releases or motion, so a whole click adds
    // one. Returning false claims nothing.
    bool OnSdlEvent(const SDL_Event& event) override {
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN || event.type == SDL_KEYDOWN ||
            event.type == SDL_MOUSEWHEEL) {
            ++presses;
        }
        return false;
    }
    int presses = 0;
};

// A box seen by a camera, the scene view over it and a real window's events.
class SdlSceneViewInputTest : public TestSupport::EngineFixture {
protected:
    // Builds from the bottom up: window, camera and box, then the view over that camera, then the
    // input that feeds the view.
    void Open() {
        window_ = std::make_unique<SdlTestWindow>();
        auto& camera = CreateObject("Camera").AddComponent<Platform::Camera>();
        camera.GetTransform().SetPosition({0, 4, -6});
        camera.GetTransform().LookAt({0, 0, 0});
        box_ = &CreateObject("Box");
        box_->AddComponent<Platform::MeshFilter>().SetSharedMesh(Platform::Mesh::Box());
        box_->AddComponent<Platform::MeshRenderer>();
        editorCamera_ = std::make_unique<Platform::EditorCamera>(camera);
        // The view keeps no selection of its own here: it reads and writes selected_ through these
        // hooks, so a test can set or check that field directly.
        view_ = std::make_unique<Platform::SceneViewController>(
            *editorCamera_, Platform::SceneViewController::Hooks{
                                [this] { return selected_; }, [this](SceneObject* o) { selected_ = o; }, {}});
        view_->SetScene(&GetScene());
        input_ = std::make_unique<Platform::SdlSceneViewInput>(
            window_->Window(), *view_,
            Platform::SdlSceneViewInput::ImGuiWants{[this] { return imGuiWantsPointer_; },
                                                    [this] { return imGuiTyping_; }});
        // Order matters: the scene view is offered each event first, and leftovers_ can count only
        // what it declined.
        sinks_.Add(*input_);
        sinks_.Add(leftovers_);
        // Clears the events of the window's opening, so the first Dispatch starts with what the
        // test pushed.
        window_->DrainQueue();
    }
    // The engine is torn down while the window and its GL context still exist. The reset does
    // nothing if a test ended before Open.
    void TearDown() override {
        EngineFixture::TearDown();
        window_.reset();
    }
    void Dispatch() { window_->Dispatch(sinks_); }
    // The window point (from the top left) where a world point is seen.
    Vector2 WindowPointOf(const Platform::Vector3& world) {
        // Viewport points run from 0 to 1 with y upwards, while window points have y downwards,
        // hence the flip: viewport (0.5, 0.75) becomes (270, 240) in the 540x960 window.
        const Platform::Vector3 viewport = editorCamera_->GetCamera()->WorldToViewportPoint(world);
        return {viewport.x * SdlTestWindow::kWidth, (1.0f - viewport.y) * SdlTestWindow::kHeight};
    }
    void PushWheel(int y) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = window_->Id();
        event.wheel.y = y;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }

    // Members are destroyed in reverse order, so input_ goes before the view_ it was given, and
    // view_ before editorCamera_. Keep that order when adding fields.
    std::unique_ptr<SdlTestWindow> window_;
    SceneObject* box_ = nullptr;
    SceneObject* selected_ = nullptr;
    // Both flags are read through lambdas whenever the input asks, so a test can switch them
    // between two dispatches.
    bool imGuiWantsPointer_ = false;
    bool imGuiTyping_ = false;
    std::unique_ptr<Platform::EditorCamera> editorCamera_;
    std::unique_ptr<Platform::SceneViewController> view_;
    std::unique_ptr<Platform::SdlSceneViewInput> input_;
    Leftovers leftovers_;
    Platform::SdlEvents sinks_;
};

TEST_F(SdlSceneViewInputTest, AClickOrATapWhereTheBoxIsSeenSelectsItUnlessDearImGuiWantsThePointer) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    const Vector2 onBox = WindowPointOf({0, 0.5f, 0});
    // Far enough to the side to miss the box, so a press that is taken here clears the selection.
    const Vector2 beside = WindowPointOf({2.5f, 0, 0});

    window_->PushClick(static_cast<int>(onBox.x), static_cast<int>(onBox.y));
    Dispatch();
    EXPECT_EQ(selected_, box_);
    EXPECT_EQ(leftovers_.presses, 0) << "the scene view keeps what it takes";

    // SDL's mouse made from a touch does not count a second time.
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(beside.x), static_cast<int>(beside.y),
                             SDL_TOUCH_MOUSEID);
    // Had this pair been taken as a click beside the box, selected_ would now be null.
    window_->PushMouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(beside.x), static_cast<int>(beside.y),
                             SDL_TOUCH_MOUSEID);
    Dispatch();
    EXPECT_EQ(selected_, box_);

    // SDL gives finger positions as fractions of the window, so the pixel point is divided by the
    // window's size.
    window_->PushFinger(SDL_FINGERDOWN, 3, 1, beside.x / SdlTestWindow::kWidth, beside.y / SdlTestWindow::kHeight);
    window_->PushFinger(SDL_FINGERUP, 3, 1, beside.x / SdlTestWindow::kWidth, beside.y / SdlTestWindow::kHeight);
    Dispatch();
    EXPECT_EQ(selected_, nullptr) << "a tap on nothing clears";

    imGuiWantsPointer_ = true;
    window_->PushClick(static_cast<int>(onBox.x), static_cast<int>(onBox.y));
    Dispatch();
    EXPECT_EQ(selected_, nullptr);
    // The count runs over the whole test: the first click added 0, the touch-made press 1, the tap
    // 0 and this click 1.
    EXPECT_EQ(leftovers_.presses, 2) << "left to the others: the touch-made press and this one";
}

TEST_F(SdlSceneViewInputTest, TheWheelAndTwoFingersZoomAndKeysChooseTheHandleUnlessTyping) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    const float distance = editorCamera_->Distance();
    PushWheel(1);
    Dispatch();
    // One notch of the wheel multiplies the distance by 0.85, so the zoom is relative to where the
    // camera already is.
    EXPECT_NEAR(editorCamera_->Distance(), distance * 0.85f, 1e-4f);

    // The fingers start 0.2 of the width apart (0.4 to 0.6) and end 0.4 apart (0.4 to 0.8). Twice
    // the span halves the distance.
    window_->PushFinger(SDL_FINGERDOWN, 3, 1, 0.4f, 0.5f);
    window_->PushFinger(SDL_FINGERDOWN, 3, 2, 0.6f, 0.5f);
    window_->PushFinger(SDL_FINGERMOTION, 3, 2, 0.8f, 0.5f); // the span doubles
    window_->PushFinger(SDL_FINGERUP, 3, 2, 0.8f, 0.5f);
    window_->PushFinger(SDL_FINGERMOTION, 3, 1, 0.1f, 0.9f); // the one left moves nothing
    window_->PushFinger(SDL_FINGERUP, 3, 1, 0.1f, 0.9f);
    Dispatch();
    // Both zooms multiply: 0.85 / 2 leaves 0.425 of the starting distance. Any effect of the last
    // finger's long move would show here.
    EXPECT_NEAR(editorCamera_->Distance(), distance * 0.85f / 2.0f, 1e-3f);
    // Lifting the fingers after a pinch must not count as a tap that selects.
    EXPECT_EQ(selected_, nullptr);

    window_->PushKey(SDL_KEYDOWN, SDLK_e);
    Dispatch();
    EXPECT_EQ(view_->Handle().Mode(), Platform::HandleMode::Turn);
    imGuiTyping_ = true;
    window_->PushKey(SDL_KEYDOWN, SDLK_r);
    Dispatch();
    EXPECT_EQ(view_->Handle().Mode(), Platform::HandleMode::Turn) << "an r typed into a field";
}

TEST_F(SdlSceneViewInputTest, MadeInactiveItTakesNothingAndPutsADraggedObjectBack) {
    TOSSMARK_REQUIRE_DISPLAY();
    Open();
    // Selects without a click, so the queue holds nothing but the drag.
    selected_ = box_;
    const Platform::Camera& camera = *editorCamera_->GetCamera();
    // The handle has a fixed length in pixels, so its world length depends on the camera. At 100
    // pixels and 0.01 units per pixel it would be 1 unit long, and the grab point below would lie
    // at x = 0.5, halfway along.
    const float length = view_->Handle().GetSettings().lengthPixels *
                         Platform::TransformHandle::WorldPerPixel(camera, box_->GetTransform().Position());
    const Vector2 grab = WindowPointOf({length * 0.5f, 0, 0});
    // One unit further along x than the grab, so the box should move from x = 0 to x = 1. The
    // casts below cut both points to whole pixels, hence the tolerance.
    const Vector2 to = WindowPointOf({length * 0.5f + 1.0f, 0, 0});
    window_->PushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(grab.x), static_cast<int>(grab.y));
    window_->PushMouseMotion(static_cast<int>(to.x), static_cast<int>(to.y));
    Dispatch();
    ASSERT_TRUE(view_->IsDraggingHandle());
    EXPECT_NEAR(box_->GetTransform().Position().x, 1.0f, 0.02f) << "within a pixel's rounding";

    // No button release was pushed, so it is this call alone that ends the drag and restores the
    // starting position.
    input_->SetActive(false);
    EXPECT_FALSE(view_->IsDraggingHandle());
    EXPECT_EQ(box_->GetTransform().Position(), Platform::Vector3(0.0f));
    window_->PushClick(10, 10);
    Dispatch();
    // Just the last click is counted: the press that began the drag was taken while the input was
    // active.
    EXPECT_EQ(leftovers_.presses, 1);
}

} // namespace
