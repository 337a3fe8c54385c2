#pragma once

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {
class Camera;
class Material;
class SceneObject;
} // namespace Platform

namespace WindowTests {

// An engine with a real window (a small one: llvmpipe is slow) and the renderer, and builders for
// the scenes the tests draw. Tests call TOSSMARK_REQUIRE_DISPLAY() and then OpenWindow().
class WindowFixture : public TestSupport::EngineFixture {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    WindowFixture() : EngineFixture(DataFolder::Temporary) {}

    // `openGlEs`: an OpenGL ES 3.0 context, as phones have.
    void OpenWindow(bool openGlEs = false);
    Platform::SdlGlWindow& Window() { return window_; }
    Platform::GlRenderer& Renderer() { return *renderer_; }

    // Steps `frames` frames (each rendered) and reads the last one back.
    Platform::Screenshot Render(int frames = 1);

    // A camera at `position` looking along +z, tagged as the main camera.
    Platform::Camera& AddCamera(const Platform::Vector3& position = {0.0f, 0.0f, -10.0f});
    // A light travelling along `direction`; with no intensity and white ambient light a surface
    // shows exactly its material's colour.
    void AddLight(const Platform::Vector3& direction, float intensity, const Platform::Color& ambient,
                  bool shadows = true);
    // A box of its own mesh and material.
    Platform::SceneObject& AddBox(const std::string& name, const Platform::Vector3& position,
                                  const Platform::Vector3& size, const Platform::Color& color);
    // Where a world point lands on the screen (pixels from the bottom left).
    Platform::Vector2 ScreenPointOf(const Platform::Vector3& world) const;

    void TearDown() override;

    Platform::Camera* camera_ = nullptr;

private:
    Platform::SdlGlWindow window_;
    Platform::GlRenderer* renderer_ = nullptr;
};

// Channels within `tolerance` (0..255) of a colour.
::testing::AssertionResult PixelNear(const Platform::Screenshot& shot, const Platform::Vector2& screenPoint,
                                     const Platform::Color& expected, int tolerance = 3);
// The colour of a pixel as 0..1 floats.
Platform::Color PixelColor(const Platform::Screenshot& shot, const Platform::Vector2& screenPoint);

} // namespace WindowTests
