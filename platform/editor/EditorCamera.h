#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

namespace Platform {

// The editor's free camera: it circles a focus point at a distance, seen from a yaw (about the
// world's up axis) and a pitch (positive looks down), and places a Camera's transform there after
// every change. It owns nothing of the game's camera rig: whatever follows or shakes that camera
// must be held still while the editor drives it. Pointer amounts are pixels of the screen, with
// y upwards as screen points are.
class EditorCamera {
public:
    struct Settings {
        float degreesPerPixel = 0.3f;
        // The distance is multiplied by this per wheel step towards the focus.
        float zoomPerStep = 0.85f;
        float minDistance = 0.2f;
        float maxDistance = 500.0f;
        // Short of straight up and down, where the yaw would have no meaning.
        float maxPitch = 89.0f;
        // Where the focus lies when the camera is taken over looking at nothing nearby.
        float defaultDistance = 10.0f;
    };

    EditorCamera() = default;
    explicit EditorCamera(Camera& camera);
    EditorCamera(Camera& camera, Settings settings);

    // Takes over `camera` from where it stands: same position and view direction, the focus where
    // the view direction meets the horizontal plane at y = `groundHeight` (when that lies in front
    // within the maximum distance), else the default distance ahead.
    void Attach(Camera& camera, float groundHeight = 0.0f);
    // Drives `camera` from now on with the view as it stands (a camera made again after a reload
    // shows what the one before it showed).
    void Drive(Camera& camera);
    // The camera driven (nullptr once it is gone).
    Camera* GetCamera() const { return camera_.Get(); }

    // Places the camera; distances are clamped to the settings' range, the pitch to ±maxPitch.
    void LookAt(const Vector3& focus, float distance, float yawDegrees, float pitchDegrees);

    // Turns around the focus: right moves the yaw, up lowers the pitch (the camera goes down).
    void Orbit(const Vector2& pixels);
    // Slides the focus across the view so that the scene at the focus follows the pointer.
    void Pan(const Vector2& pixels);
    // Wheel steps: positive comes closer, by zoomPerStep a step.
    void Zoom(float steps);
    // Two fingers spread by `scale` (new span over old): the view grows by as much.
    void Pinch(float scale);
    // Centres the focus on a box and comes as close as keeps all of it in the view.
    void Frame(const Bounds& bounds);

    const Vector3& Focus() const { return focus_; }
    float Distance() const { return distance_; }
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    // Where the camera is placed and the rotation it is given.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // World units one screen pixel covers at the focus.
    float WorldPerPixelAtFocus() const;

    const Settings& GetSettings() const { return settings_; }

private:
    void Apply();

    Ref<Camera> camera_;
    Settings settings_;
    Vector3 focus_{0.0f};
    float distance_ = 10.0f;
    float yaw_ = 0.0f;
    float pitch_ = 30.0f;
};

} // namespace Platform
