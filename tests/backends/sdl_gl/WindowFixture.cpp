/*
 * Sets up small rendered scenes in a real window and compares the pixels that come out. OpenWindow
 * creates the input system, the window and the renderer; the Add methods then place a camera,
 * lights and boxes in the scene. Render steps the engine and reads the window back as a
 * Screenshot. ScreenPointOf turns a world point into the screen point at which PixelNear and
 * PixelColor look, so a test can ask what colour a given object shows.
 */
#include "WindowFixture.h"

#include "GlDriverResidency.h"

#include <cmath>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace WindowTests {

using namespace Platform;

void WindowFixture::OpenWindow(bool openGlEs) {
    GetEngine().AddSystem<InputSystem>(ScreenMetrics{kWidth, kHeight, 160.0f});
    SdlGlWindowOptions options;
    options.title = "window test";
    options.width = kWidth;
    options.height = kHeight;
    // A fixed size keeps the window at the dimensions given to the input system above.
    options.resizable = false;
    // Swaps need not wait for the display's refresh, so stepping many frames stays quick.
    options.vsync = false;
    options.openGlEs = openGlEs;
    // Clear of the bottom right quarter, where the real-pointer test moves the X pointer.
    options.x = 0;
    options.y = 0;
    window_.Open(options);
    KeepGlDriverLoaded();
    // The renderer is given the window, so it is added only once that is open. Renderer()
    // dereferences this pointer and must not be called earlier.
    renderer_ = &GetEngine().AddSystem<GlRenderer>(GetEngine(), window_);
}

Screenshot WindowFixture::Render(int frames) {
    Step(frames);
    return window_.ReadPixels();
}

Camera& WindowFixture::AddCamera(const Vector3& position) {
    SceneObject& object = CreateObject("Camera");
    object.SetTag(Camera::kMainCameraTag);
    object.GetTransform().SetPosition(position);
    // A second call replaces the camera that ScreenPointOf uses; the first stays in the scene.
    camera_ = &object.AddComponent<Camera>();
    camera_->SetBackgroundColor({0.1f, 0.1f, 0.1f, 1.0f});
    return *camera_;
}

void WindowFixture::AddLight(const Vector3& direction, float intensity, const Color& ambient, bool shadows) {
    SceneObject& object = CreateObject("Light");
    // LookAt takes a point. The new object sits at the origin, so looking at (0, -1, 0) points it
    // straight down; moving it first would change the direction.
    object.GetTransform().LookAt(direction);
    auto& light = object.AddComponent<Light>();
    light.SetColor(Color::White());
    light.SetIntensity(intensity);
    light.SetAmbientColor(ambient);
    light.SetCastsShadows(shadows);
}

SceneObject& WindowFixture::AddBox(const std::string& name, const Vector3& position, const Vector3& size,
                                   const Color& color) {
    SceneObject& object = CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box(size));
    // Each box gets its own material, so recolouring one later leaves the others as they are.
    auto material = std::make_shared<Material>(name);
    material->SetColor(color);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

Vector2 WindowFixture::ScreenPointOf(const Vector3& world) const {
    // Uses the camera from the last AddCamera, which must have been called. The depth in z is
    // dropped.
    const Vector3 screen = camera_->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void WindowFixture::TearDown() {
    // The renderer's GPU objects go with the engine, while the window's context still exists.
    EngineFixture::TearDown();
}

Color PixelColor(const Screenshot& shot, const Vector2& screenPoint) {
    // Cuts the point down to a whole pixel, so (12.9, 7.2) reads pixel (12, 7). Unlike PixelNear
    // this does not compare it with the shot's size, so pass a point on the screen.
    const auto pixel = shot.AtScreenPoint(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

::testing::AssertionResult PixelNear(const Screenshot& shot, const Vector2& screenPoint, const Color& expected,
                                     int tolerance) {
    const int x = static_cast<int>(screenPoint.x);
    const int y = static_cast<int>(screenPoint.y);
    // Checked after the cast, which cuts towards zero: -0.5 becomes 0 and still counts as on the
    // screen, while x equal to the width does not.
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the screen";
    }
    const auto pixel = shot.AtScreenPoint(x, y);
    // Rounds to the nearest step: 0.5 becomes 127.5 and then 128, so a tolerance of 3 accepts 125
    // to 131. Alpha is not compared.
    const int want[3] = {static_cast<int>(std::lround(expected.r * 255.0f)),
                         static_cast<int>(std::lround(expected.g * 255.0f)),
                         static_cast<int>(std::lround(expected.b * 255.0f))};
    const int got[3] = {pixel.r, pixel.g, pixel.b};
    for (int i = 0; i < 3; ++i) {
        // The first channel too far off ends the check, but the message gives all three.
        if (std::abs(want[i] - got[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got[0] << "," << got[1] << "," << got[2]
                   << ", expected " << want[0] << "," << want[1] << "," << want[2];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace WindowTests
