/*
 * Holds the view as a focus, distance, yaw and pitch, and derives the camera's position and
 * rotation from them. Attach works the other way and reads these values from a camera. Changes to
 * angle or distance pass through LookAt, which enforces the ranges, and Apply then writes the
 * transform. When the camera is gone the view state still changes, and Drive puts it on the next
 * one.
 */
#include "platform/editor/EditorCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/editor/RayIntersections.h"
#include "platform/math/Euler.h"

namespace Platform {

EditorCamera::EditorCamera(Camera& camera) { Attach(camera); }

EditorCamera::EditorCamera(Camera& camera, Settings settings) : settings_(settings) { Attach(camera); }

void EditorCamera::Attach(Camera& camera, float groundHeight) {
    camera_ = Ref<Camera>(camera);
    const Transform& transform = camera.GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 forward = transform.Forward();
    const Ray view(position, forward);
    const auto ground = RayIntersections::Plane(view, Vector3(0.0f, groundHeight, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // From 6 above the ground, looking 30 degrees down, the plane is 12 away and becomes the
    // focus; a level view finds no usable hit and takes the default.
    const float distance = ground && *ground >= settings_.minDistance && *ground <= settings_.maxDistance
                               ? *ground
                               : settings_.defaultDistance;
    // Rounding can push the component slightly past 1, where asin would return NaN. A forward.y of
    // -0.5 gives a pitch of 30.
    const float pitch = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    LookAt(position + forward * distance, distance, yaw, pitch);
}

void EditorCamera::Drive(Camera& camera) {
    camera_ = Ref<Camera>(camera);
    Apply();
}

void EditorCamera::LookAt(const Vector3& focus, float distance, float yawDegrees, float pitchDegrees) {
    focus_ = focus;
    distance_ = std::clamp(distance, settings_.minDistance, settings_.maxDistance);
    // Keeps the yaw within -180 to 180 however long the user orbits: 190 becomes -170.
    yaw_ = std::remainder(yawDegrees, 360.0f);
    pitch_ = std::clamp(pitchDegrees, -settings_.maxPitch, settings_.maxPitch);
    Apply();
}

void EditorCamera::Orbit(const Vector2& pixels) {
    LookAt(focus_, distance_, yaw_ + pixels.x * settings_.degreesPerPixel,
           pitch_ - pixels.y * settings_.degreesPerPixel);
}

void EditorCamera::Pan(const Vector2& pixels) {
    const Quaternion rotation = Rotation();
    const Vector3 right = rotation * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
    const float scale = WorldPerPixelAtFocus();
    // The focus moves against the pointer, which makes the scene appear to move with it.
    focus_ -= (right * pixels.x + up * pixels.y) * scale;
    Apply();
}

void EditorCamera::Zoom(float steps) {
    // Two steps from 10 give 10 * 0.85 * 0.85, about 7.2; one step back gives about 11.8.
    LookAt(focus_, distance_ * std::pow(settings_.zoomPerStep, steps), yaw_, pitch_);
}

void EditorCamera::Pinch(float scale) {
    // The negated comparison also rejects NaN, which would otherwise reach the distance.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    LookAt(focus_, distance_ / scale, yaw_, pitch_);
}

void EditorCamera::Frame(const Bounds& bounds) {
    // The box is treated as a sphere; the floor keeps a box without size from asking for distance
    // zero.
    const float radius = std::max(glm::length(bounds.extents), 0.05f);
    const Camera* camera = camera_.Get();
    const float fov = camera ? camera->FieldOfView() : 60.0f;
    const float aspect = camera ? camera->Aspect() : 1.0f;
    // The narrower of the two fields of view decides.
    const float halfVertical = glm::radians(fov) * 0.5f;
    const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
    const float half = std::min(halfVertical, halfHorizontal);
    // A sphere touches the edges of the view at radius / sin(half), and 1.1 leaves a margin:
    // radius 1 with a half angle of 30 degrees gives 2.2.
    LookAt(bounds.center, radius / std::sin(half) * 1.1f, yaw_, pitch_);
}

Quaternion EditorCamera::Rotation() const { return Euler::ToQuaternion(Vector3(pitch_, yaw_, 0.0f)); }

Vector3 EditorCamera::Position() const { return focus_ - Rotation() * Vector3(0.0f, 0.0f, 1.0f) * distance_; }

float EditorCamera::WorldPerPixelAtFocus() const {
    const Camera* camera = camera_.Get();
    // Without a camera the scale is zero, so Pan leaves the focus where it is.
    if (camera == nullptr) return 0.0f;
    const float pixelHeight = std::max(camera->PixelRect().height, 1.0f);
    return 2.0f * distance_ * std::tan(glm::radians(camera->FieldOfView()) * 0.5f) / pixelHeight;
}

void EditorCamera::Apply() {
    if (Camera* camera = camera_.Get()) camera->GetTransform().SetPositionAndRotation(Position(), Rotation());
}

} // namespace Platform
