/*
 * Gives editor tests a scene with a camera already placed before the test body runs, on top of the
 * engine fixture that creates the objects. Tests move that camera, project world points through
 * it, and add boxes that have both a mesh and a renderer.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace EditorTests {

// A headless scene seen by a camera on the default 1080 x 1920 screen, with builders for what the
// scene view works on.
class EditorSceneFixture : public TestSupport::EngineFixture {
protected:
    // The base fixture is built first, so CreateObject already works in this initialiser, where a
    // reference member has to be bound.
    EditorSceneFixture() : camera_(CreateObject("Camera").AddComponent<Platform::Camera>()) {
        // This puts the camera sqrt(36 + 64) = 10 units from the origin, a distance the camera
        // tests count on.
        PlaceCamera({0.0f, 6.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    }

    void PlaceCamera(const Platform::Vector3& position, const Platform::Vector3& lookAt) {
        // The position is set first because the turn towards the target depends on where the
        // camera stands.
        camera_.GetTransform().SetPosition(position);
        camera_.GetTransform().LookAt(lookAt);
    }
    Platform::Camera& GetCamera() { return camera_; }
    Platform::Vector2 ScreenOf(const Platform::Vector3& world) const {
        return Platform::Vector2(camera_.WorldToScreenPoint(world));
    }

    // A drawn box of its own mesh.
    Platform::SceneObject& AddBox(const std::string& name, const Platform::Vector3& position,
                                  const Platform::Vector3& size = Platform::Vector3(1.0f),
                                  Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject& object = CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Platform::MeshFilter>().SetSharedMesh(Platform::Mesh::Box(size));
        object.AddComponent<Platform::MeshRenderer>();
        return object;
    }

    static void ExpectNear(const Platform::Vector3& actual, const Platform::Vector3& expected,
                           float tolerance = 1.0e-3f) {
        // Each axis is checked by itself, so a failure names the one that is off.
        EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
        EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
        EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
    }

private:
    // Refers to a component the scene holds, so a test must not destroy this camera's object and
    // then use the helpers.
    Platform::Camera& camera_;
};

} // namespace EditorTests
