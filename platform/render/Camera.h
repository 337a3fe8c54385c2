#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/render/SkyGradient.h"

namespace Platform {

class Engine;
class FieldReader;

// A perspective camera: it looks along its transform's forward axis (+z), with +x to the right
// of the picture and +y up. Backend-free: the renderer draws through it, game code projects
// with it.
//
// Spaces: screen points are pixels of the whole screen, origin at the bottom left; viewport points
// are 0..1 across this camera's viewport rect. In both, z is the distance in world units in front
// of the camera along its forward axis (negative behind it). The aspect follows the screen of the
// engine's input system (the default screen without one).
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees; std::invalid_argument outside (0, 180).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Clip planes in world units; std::invalid_argument unless 0 < near < far.
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // The part of the screen the camera draws on, in 0..1 screen coordinates (default: all of it).
    // Clamped to the screen.
    const Rect& ViewportRect() const { return viewport_; }
    void SetViewportRect(const Rect& viewport);
    // Cameras draw in increasing depth.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    // Drawn behind the scene in place of the flat background colour; none by default.
    const std::optional<SkyGradient>& Sky() const { return sky_; }
    void SetSky(const std::optional<SkyGradient>& sky) { sky_ = sky; }

    // The viewport rect in screen pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rect (1 for an empty rect).
    float Aspect() const;

    // World to camera space, camera space looking down -z (the graphics convention).
    const Matrix4& WorldToCameraMatrix() const;
    // Camera space to clip space (depth -1..1 between the clip planes).
    const Matrix4& ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // WorldToScreenPoint of each point of `world` into `screen` (as many), to the bit the same,
    // with the matrices and the pixel rect looked up once for all of them.
    void WorldToScreenPoints(std::span<const Vector3> world, std::span<Vector3> screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through a screen point (pixels) or a viewport point (0..1).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // The enabled cameras on active objects of every open scene, by depth, then scene and
    // hierarchy order. Clears `out` first.
    static void AllCameras(const Engine& engine, std::vector<Camera*>& out);
    // The first enabled camera on an active object tagged "MainCamera", in scene and hierarchy
    // order; nullptr when there is none. Allocates nothing.
    static Camera* Main(const Engine& engine);

    // Scene data: "fieldOfView", "nearClipPlane", "farClipPlane", "viewportRect" ([x, y, width,
    // height]), "depth", "backgroundColor", "sky" (a SkyGradient; its colours left out are the
    // background colour); values the setters refuse fail the file.
    void ReadFields(FieldReader& fields);

private:
    // The inverse of WorldToCameraMatrix, for points placed from the screen.
    const Matrix4& CameraToWorldMatrix() const;

    // UI that follows the world projects many points a frame: the matrices are kept until the
    // transform moves or a setting or the screen's aspect changes.
    struct ViewCache {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
        Matrix4 worldToCamera{1.0f};
        Matrix4 cameraToWorld{1.0f};
        bool inverseStale = true;
    };
    struct ProjectionCache {
        bool valid = false;
        float fieldOfView = 0.0f;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        float aspect = 0.0f;
        Matrix4 matrix{1.0f};
    };
    mutable ViewCache view_;
    mutable ProjectionCache projection_;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    std::optional<SkyGradient> sky_;
};

} // namespace Platform
