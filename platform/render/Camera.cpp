/*
 * Converts points between world, viewport and screen pixels for a perspective camera, and finds
 * the cameras in the open scenes. World points go through the view matrix, the projection and a
 * divide by w to reach the viewport, then through the pixel rect to the screen; the way back
 * scales by the tangent of half the field of view and applies the inverse view matrix. The
 * matrices are rebuilt on demand inside const getters, which compare their caches with the current
 * transform, settings and aspect, so the setters have nothing to invalidate.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/math/MatrixProducts.h"
#include "platform/render/detail/FirstEnabled.h"

namespace Platform {

void Camera::SetFieldOfView(float degrees) {
    // The range is tested in negated form so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::invalid_argument("Camera '" + Owner().Name() + "': field of view " + std::to_string(degrees) +
                                    " outside (0, 180) degrees");
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        throw std::invalid_argument("Camera '" + Owner().Name() + "': clip planes " + std::to_string(nearPlane) + ".." +
                                    std::to_string(farPlane) + " need 0 < near < far");
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetViewportRect(const Rect& viewport) {
    // Min is clamped first and then bounds max from below, so the size cannot turn negative: x 0.8
    // with width 0.5 becomes 0.8..1, and x 1.5 becomes an empty rect at 1.
    const Vector2 min = glm::clamp(viewport.Min(), Vector2(0.0f), Vector2(1.0f));
    const Vector2 max = glm::clamp(viewport.Max(), min, Vector2(1.0f));
    viewport_ = Rect::FromMinMax(min, max);
}

Rect Camera::PixelRect() const {
    const ScreenMetrics screen = InputSystem::ScreenOf(GetEngine());
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

const Matrix4& Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.WorldVersion();
    // The cached transform starts as null, so the first call always builds the matrix.
    if (view_.transform == &transform && view_.version == version) return view_.worldToCamera;
    // Only position and rotation go in, so the object's scale does not affect the view.
    const Matrix4 cameraToWorld = MatrixProducts::Multiply(glm::translate(Matrix4(1.0f), transform.Position()),
                                                           glm::mat4_cast(transform.Rotation()));
    // Our forward is +z; camera space looks down -z.
    view_.worldToCamera =
        MatrixProducts::Multiply(glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)), glm::inverse(cameraToWorld));
    view_.transform = &transform;
    view_.version = version;
    // The second inverse is left to CameraToWorldMatrix, so a camera that only projects world
    // points never computes it.
    view_.inverseStale = true;
    return view_.worldToCamera;
}

const Matrix4& Camera::CameraToWorldMatrix() const {
    // This call has to come before the flag is read: it raises the flag when the transform has
    // moved.
    const Matrix4& worldToCamera = WorldToCameraMatrix();
    if (view_.inverseStale) {
        view_.cameraToWorld = glm::inverse(worldToCamera);
        view_.inverseStale = false;
    }
    return view_.cameraToWorld;
}

const Matrix4& Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    ProjectionCache& cache = projection_;
    // The aspect is part of the key because it follows the screen: a resize must rebuild the
    // matrix although no setter ran.
    if (!cache.valid || cache.fieldOfView != fieldOfView_ || cache.nearPlane != near_ || cache.farPlane != far_ ||
        cache.aspect != aspect) {
        cache = {true, fieldOfView_, near_,
                 far_, aspect,       glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_)};
    }
    return cache.matrix;
}

namespace {

Vector3 ProjectToViewport(const Matrix4& worldToCamera, const Matrix4& projection, const Vector3& world) {
    const Vector4 view = MatrixProducts::Multiply(worldToCamera, Vector4(world, 1.0f));
    const Vector4 clip = MatrixProducts::Multiply(projection, view);
    const float depth = -view.z;
    // With a perspective matrix w equals the depth, so it is zero in the camera's own plane, where
    // the divide has no result; the viewport centre stands in. Behind the camera w is negative and
    // x and y come out mirrored, so callers have to check the sign of z.
    if (clip.w == 0.0f) return {0.5f, 0.5f, depth};
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, depth};
}

Vector3 ViewportToPixels(const Rect& pixels, const Vector3& viewport) {
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

} // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Matrix4& worldToCamera = WorldToCameraMatrix();
    return ProjectToViewport(worldToCamera, ProjectionMatrix(), world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

void Camera::WorldToScreenPoints(std::span<const Vector3> world, std::span<Vector3> screen) const {
    // The loop writes one element per world point, so the caller must size `screen` to match; the
    // assert checks this only in builds without NDEBUG.
    assert(screen.size() == world.size() && "one screen point per world point");
    const Matrix4& worldToCamera = WorldToCameraMatrix();
    const Matrix4& projection = ProjectionMatrix();
    const Rect pixels = PixelRect();
    for (std::size_t i = 0; i < world.size(); ++i)
        screen[i] = ViewportToPixels(pixels, ProjectToViewport(worldToCamera, projection, world[i]));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the picture's height at depth 1. At 60 degrees it is about 0.577, so with aspect 2 the
    // viewport point (1, 0.5, 10) lands 11.5 units right of the axis, level with it and 10 ahead.
    const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float depth = viewport.z;
    const Vector4 view((viewport.x * 2.0f - 1.0f) * halfHeight * Aspect() * depth,
                       (viewport.y * 2.0f - 1.0f) * halfHeight * depth, -depth, 1.0f);
    return Vector3(CameraToWorldMatrix() * view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    // An empty rect has no size to divide by, so that axis reads 0.
    const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const { return ViewportToPixels(PixelRect(), viewport); }

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport, near_));
    // The same viewport position at a greater depth lies on the same line of sight, so the
    // difference of the two points gives the ray's direction.
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(viewport, far_));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(screen, 0.0f))));
}

void Camera::AllCameras(const Engine& engine, std::vector<Camera*>& out) {
    out.clear();
    for (const auto& scene : engine.Scenes()) scene->FindComponents<Camera>(out);
    // Disabled cameras go before the sort, so that it only moves the ones that are returned.
    std::erase_if(out, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    // A stable insertion sort: there are few cameras, and std::stable_sort would allocate.
    const auto before = [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); };
    // Everything before `it` is sorted already. The upper bound lies behind equal depths, which
    // keeps their order: for depths 0, 2, 0 the last camera moves to index 1, after the first 0.
    for (auto it = out.begin(); it != out.end(); ++it)
        std::rotate(std::upper_bound(out.begin(), it, *it, before), it, it + 1);
}

namespace {

// Compared against every object's tag each time: a view knows its length, so most tags differ at
// once instead of after a strlen and a byte-wise compare.
constexpr std::string_view kMainCameraTagView = Camera::kMainCameraTag;

} // namespace

Camera* Camera::Main(const Engine& engine) {
    return Detail::FirstEnabled<Camera>(engine,
                                        [](const SceneObject& object) { return object.Tag() == kMainCameraTagView; });
}

void Camera::ReadFields(FieldReader& fields) {
    // Locals start from the current settings, so a field left out keeps its value, and what was
    // read still passes through the setters' checks.
    float fieldOfView = fieldOfView_;
    float nearPlane = near_;
    float farPlane = far_;
    Vector4 viewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    fields("fieldOfView", fieldOfView)("nearClipPlane", nearPlane)("farClipPlane", farPlane)("viewportRect", viewport);
    fields("depth", depth_)("backgroundColor", background_);
    if (fields.Has("sky") || fields.IsDescribing()) {
        // Comes after "backgroundColor" has been read, since a camera without a sky takes both
        // default colours from it.
        SkyGradient sky = sky_.value_or(SkyGradient{background_, background_});
        fields("sky", sky);
        // A describing pass visits the field but must not give the camera a sky it did not have.
        if (!fields.IsDescribing()) sky_ = sky;
    }
    try {
        SetFieldOfView(fieldOfView);
        SetClipPlanes(nearPlane, farPlane);
    } catch (const std::invalid_argument& e) {
        // The setters know only the object's name; failing through the reader adds the place in
        // the data.
        fields.Fail(fields.Path(), e.what());
    }
    // Outside the try because a rect beyond the screen is clamped, not refused.
    SetViewportRect({viewport.x, viewport.y, viewport.z, viewport.w});
}

} // namespace Platform
