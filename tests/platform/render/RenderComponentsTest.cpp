/*
 * Loads scenes from JSON text and checks that the render components come out with the fields they
 * were given, or that the load fails with a message naming the bad value. The fixture registers
 * the component types, lists one scene for loading and writes an animation controller into a
 * temporary data folder. A test then writes its objects into that scene's file and loads it.
 * Reading, sharing of meshes and binding between components are thus tested through the same path
 * a scene file takes.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SplinePath.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

class RenderComponentsTest : public TestSupport::EngineFixture {
protected:
    RenderComponentsTest() : EngineFixture(DataFolder::Temporary) {
        // Has to come before a scene is loaded, because the type names in the file are looked up
        // in this registry.
        RegisterRenderComponents(ComponentRegistry::Of(GetEngine()));
        SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Level.json"});
        // A controller resting until "play" is triggered. From any state it then enters Pop, which
        // scales the child Label from 1 to 2 in half a second.
        WriteDataFile("Animations/Zone.json", R"({"parameters": [{"name": "play", "type": "Trigger"}],
            "clips": [{"name": "Pop", "duration": 0.5, "tracks": [{"path": "Label", "property": "scale",
                       "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}],
            "states": [{"name": "Rest"}, {"name": "Pop", "clip": "Pop"}],
            "transitions": [{"from": "*", "to": "Pop", "conditions": [{"parameter": "play"}]}]})");
    }
    // Overwrites the same file on each call, so a test can load different contents under the one
    // name in the build list.
    Scene& Load(const std::string& objects) {
        WriteDataFile("Scenes/Level.json", R"({"objects": )" + objects + "}");
        return SceneManager::Of(GetEngine()).LoadScene("Level");
    }
    // Gives the message of a failed load. If the load succeeds, it returns "loaded", which
    // contains none of the expected texts, so the check fails with a readable reason. Other
    // exception types are not caught and fail the test.
    std::string LoadError(const std::string& components) {
        try {
            Load(R"([{"name": "Thing", "components": )" + components + "}]");
        } catch (const DataFileError& e) {
            return e.what();
        }
        return "loaded";
    }
};

TEST_F(RenderComponentsTest, ScenesCarryEveryRenderComponentWithItsFields) {
    Scene& scene = Load(R"([
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
          "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200, "depth": 2, "backgroundColor": "#102030"}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"color": [1, 0.9, 0.8], "intensity": 1.5,
          "ambientColor": [0.2, 0.2, 0.3], "castShadows": false}}]},
      {"name": "Roll", "components": [
          {"type": "MeshFilter", "fields": {"primitive": "Capsule", "radius": 0.25, "height": 1}},
          {"type": "MeshRenderer", "fields": {"material": {"name": "Paper", "color": [1, 1, 1, 0.5], "transparent": true},
                                               "castShadows": false}}]},
      {"name": "Trail", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
          {"type": "SplinePath", "fields": {"width": 0.3, "points": [[0, 0, 0], [0, 0, 1]]}}]},
      {"name": "Confetti", "components": [{"type": "ParticleSystem", "fields": {"duration": 2, "loop": false,
          "startLifetime": 1.5, "bursts": [{"time": 0, "count": 40}], "playOnAwake": false, "randomSeed": 9}}]},
      {"name": "Zone", "components": [{"type": "Animator", "fields": {"controller": "Animations/Zone.json", "speed": 2}}],
       "children": [{"name": "Label"}]}
    ])");
    auto* camera = Camera::Main(GetEngine());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_EQ(camera->FarClipPlane(), 200.0f);
    EXPECT_EQ(camera->Depth(), 2.0f);

    const Light* sun = Light::Main(GetEngine());
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->Intensity(), 1.5f);
    EXPECT_FALSE(sun->CastsShadows());

    SceneObject& roll = *scene.Find("Roll");
    EXPECT_EQ(roll.GetComponent<MeshFilter>()->SharedMesh()->Name(), "Capsule");
    // The height of a capsule includes its round ends: the mesh is 1 tall, not 1 plus two radii.
    EXPECT_NEAR(roll.GetComponent<MeshFilter>()->SharedMesh()->LocalBounds().Size().y, 1.0f, 1e-5f);
    auto* renderer = roll.GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->CastsShadows());
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Paper");
    EXPECT_TRUE(renderer->SharedMaterial()->IsTransparent());
    // GetMaterial makes no copy here, unlike for a material handed in through SetSharedMaterial,
    // because no other renderer can hold this one.
    EXPECT_EQ(renderer->GetMaterial(), renderer->SharedMaterial()) << "a material read from data is the renderer's own";

    SceneObject& trail = *scene.Find("Trail");
    // The path puts its mesh into the filter on the same object, so both must hold the same
    // pointer. The filter's data names no shape of its own.
    EXPECT_EQ(trail.GetComponent<MeshFilter>()->SharedMesh(), trail.GetComponent<SplinePath>()->GetMesh());
    // Two path points with a width give two vertices each.
    EXPECT_EQ(trail.GetComponent<SplinePath>()->GetMesh()->Vertices().size(), 4u);

    auto* confetti = scene.Find("Confetti")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(confetti->IsPlaying());
    EXPECT_EQ(confetti->Duration() + confetti->StartLifetime(), 3.5f);
    confetti->Play();
    // A burst at time 0 fires only once time moves, so a very short step is enough to bring out
    // all 40.
    confetti->Simulate(0.01f);
    EXPECT_EQ(confetti->ParticleCount(), 40);

    auto* animator = scene.Find("Zone")->GetComponent<Animator>();
    // The trigger is set first and read in the next step, which takes the transition from Rest to
    // Pop.
    animator->SetTrigger("play");
    Step(1, 0.125f);
    Step(1, 0.125f);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Pop");
    // 1.5 is halfway through the clip, at 0.25 s: one step of 0.125 s at speed 2. The step that
    // takes the transition adds no clip time, otherwise two steps would reach the end, 2.
    EXPECT_NEAR(scene.Find("Zone/Label")->GetTransform().LocalScale().x, 1.5f, 1e-5f)
        << "bound to a child built after it";
}

TEST_F(RenderComponentsTest, ACameraHasASkyOnlyWhenItsDataGivesOneAndAColourLeftOutIsTheBackground) {
    Scene& scene = Load(R"([
      {"name": "Flat", "components": [{"type": "Camera", "fields": {"backgroundColor": "#102030"}}]},
      {"name": "Sky", "components": [{"type": "Camera", "fields": {"backgroundColor": "#102030",
          "sky": {"top": "#0000FF", "hazeStart": 10, "hazeEnd": 40}}}]}])");
    // Sky is optional, and a camera without the "sky" field holds none at all, not one filled with
    // defaults.
    EXPECT_FALSE(scene.Find("Flat")->GetComponent<Camera>()->Sky().has_value());
    const auto& sky = scene.Find("Sky")->GetComponent<Camera>()->Sky();
    ASSERT_TRUE(sky.has_value());
    EXPECT_EQ(sky->top, Color(0.0f, 0.0f, 1.0f));
    // The data gives only the top colour, so the bottom falls back to the camera's own background.
    EXPECT_EQ(sky->bottom, scene.Find("Sky")->GetComponent<Camera>()->BackgroundColor());
    EXPECT_TRUE(sky->HasHaze());
    EXPECT_EQ(sky->hazeEnd, 40.0f);
}

TEST_F(RenderComponentsTest, TheSamePrimitiveIsOneSharedMeshAndOtherSizesAreTheirOwn) {
    Scene& scene = Load(R"([
      {"name": "A", "components": [{"type": "MeshFilter", "fields": {"primitive": "Cylinder", "radius": 0.05, "height": 0.2}}]},
      {"name": "B", "components": [{"type": "MeshFilter", "fields": {"primitive": "Cylinder", "radius": 0.05, "height": 0.2}}]},
      {"name": "C", "components": [{"type": "MeshFilter", "fields": {"primitive": "Cylinder", "radius": 0.05, "height": 0.3}}]},
      {"name": "D", "components": [{"type": "MeshFilter", "fields": {"primitive": "Box", "size": [0.05, 0.2, 1]}}]}])");
    // Returns the pointer, so the checks below compare identity and not geometry. It looks in the
    // scene of the first load and is therefore not used after the second.
    auto meshOf = [&](const char* name) { return scene.Find(name)->GetComponent<MeshFilter>()->SharedMesh(); };
    ASSERT_NE(meshOf("A"), nullptr);
    EXPECT_EQ(meshOf("A"), meshOf("B"));
    EXPECT_NE(meshOf("A"), meshOf("C"));
    EXPECT_NE(meshOf("A"), meshOf("D"));
    // A scene built again makes no new geometry.
    SceneManager::Of(GetEngine()).LoadScene("Level");
    // Four filters need three meshes: one cylinder shared by A and B, the taller one of C, and the
    // box of D. Loading again finds all of them in the library, so the count stays at 3.
    EXPECT_EQ(MeshLibrary::Of(GetEngine()).Count(), 3u);
}

TEST_F(RenderComponentsTest, BadFieldsFailTheLoadNamingTheValue) {
    // Which fields are known depends on the shape: a capsule or a cylinder takes a radius, a box
    // does not.
    EXPECT_THAT(LoadError(R"([{"type": "MeshFilter", "fields": {"primitive": "Box", "radius": 1}}])"),
                HasSubstr("components[0].fields.radius: is not a known field"));
    EXPECT_THAT(LoadError(R"([{"type": "MeshFilter", "fields": {"primitive": "Teapot"}}])"),
                HasSubstr("no primitive named 'Teapot'"));
    // The burst at 3 s lies beyond the duration of 1 s. The rule belongs to the particle settings,
    // and its text reaches the load error.
    EXPECT_THAT(LoadError(R"([{"type": "ParticleSystem", "fields": {"duration": 1, "bursts": [{"time": 3}]}}])"),
                HasSubstr("a burst time must lie within the duration"));
    EXPECT_THAT(LoadError(R"([{"type": "Camera", "fields": {"fieldOfView": 200}}])"), HasSubstr("field of view"));
    EXPECT_THAT(LoadError(R"([{"type": "Camera", "fields": {"sky": {"hazeStart": -1}}}])"), HasSubstr("fields.sky"));
    EXPECT_THAT(LoadError(R"([{"type": "Camera", "fields": {"sky": {"top": "#0000FF", "horizon": "#FFFFFF"}}}])"),
                HasSubstr("horizon"));
    // A path that climbs out with ".." is blamed on the field holding it, while a missing file, in
    // the next check, is reported under its own path.
    EXPECT_THAT(LoadError(R"([{"type": "Animator", "fields": {"controller": "../Zone.json"}}])"),
                HasSubstr("components[0].fields.controller"));
    EXPECT_THAT(LoadError(R"([{"type": "Animator", "fields": {"controller": "Animations/None.json"}}])"),
                HasSubstr("Animations/None.json: cannot be opened"));
    EXPECT_THAT(LoadError(R"([{"type": "SplinePath", "fields": {"width": -1}}])"), HasSubstr("fields.width"));
    // Counts that would ask for gigabytes are refused before anything is allocated.
    EXPECT_THAT(LoadError(R"([{"type": "MeshFilter", "fields": {"primitive": "Plane", "cells": 100000}}])"),
                HasSubstr("components[0].fields: Mesh::Plane: 100000 cells, 1 to 512 allowed"));
    // The message states the limit itself, so whoever edits the data can see which count would be
    // accepted.
    EXPECT_THAT(LoadError(R"([{"type": "ParticleSystem", "fields": {"maxParticles": 2000000000}}])"),
                HasSubstr("the particle limit must not be above 100000"));
}

} // namespace
