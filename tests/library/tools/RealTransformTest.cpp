/*
 * Checks a component that reports an object's rotation in a plain and a signed form, and the
 * centre of what the object draws. The angle conversions are static and tested without an engine.
 * The other tests need scene objects, because the results depend on the parent's rotation and on
 * renderers below the object. Angles that pass through a transform are compared with a tolerance
 * to allow for rounding.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "library/tools/RealTransform.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace Platform;
using Vornkit::Assembly::Tools::RealTransform;

class RealTransformTest : public TestSupport::EngineFixture {};

TEST(RealTransformAngles, FlipAndUnflipEachComponent) {
    // Angles above 180 lose 360, so 190 becomes -170 and 359 becomes -1, while 180 itself stays.
    EXPECT_EQ(RealTransform::FlipRotation({190, 180, 359}), Vector3(-170, 180, -1));
    // The 10 gains 360 as well, so an angle that was small and positive from the start becomes
    // 370.
    EXPECT_EQ(RealTransform::UnflipRotation({-170, 180, 10}), Vector3(190, 180, 370));
    EXPECT_EQ(RealTransform::FlipRotation({0, 90, 180.5f}), Vector3(0, 90, -179.5f));
}

TEST_F(RealTransformTest, RotationsInBothFormsGiveTheSameOrientation) {
    auto& parent = CreateObject("Parent");
    parent.GetTransform().SetEulerAngles({0, 30, 0});
    auto& real = CreateObject("Real", &parent).AddComponent<RealTransform>();

    real.SetLocalFlippedRotation({-20, 0, 0});
    EXPECT_NEAR(real.LocalRotation().x, 340.0f, 1e-3f);
    EXPECT_NEAR(real.LocalFlippedRotation().x, -20.0f, 1e-3f);
    // The local turn is about x alone; the 30 degrees about y come from the parent.
    EXPECT_NEAR(real.AbsoluteRotation().y, 30.0f, 1e-3f);

    real.SetAbsoluteFlippedRotation({0, -90, 0});
    EXPECT_NEAR(real.AbsoluteRotation().y, 270.0f, 1e-3f);
    EXPECT_NEAR(real.AbsoluteFlippedRotation().y, -90.0f, 1e-3f);
    // The local angle is the absolute one less the parent's turn about the same axis: 270 - 30 =
    // 240.
    EXPECT_NEAR(real.LocalRotation().y, 240.0f, 1e-3f);
}

TEST_F(RealTransformTest, CentreFollowsTheRenderedBoundsOrFallsBackOnThePosition) {
    auto& object = CreateObject("Figure");
    object.GetTransform().SetPosition({1, 0, 0});
    auto& real = object.AddComponent<RealTransform>();
    object.AddComponent<ParticleSystem>();
    EXPECT_FALSE(real.HasMeshRenderers());
    EXPECT_EQ(real.AbsolutePositionCenter(), Vector3(1, 0, 0)) << "particles alone draw no bounds";

    auto& body = CreateObject("Body", &object);
    body.GetTransform().SetLocalPosition({0, 2, 0});
    body.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box());
    body.AddComponent<MeshRenderer>();
    // The renderer sits on a child, so the search has to go below the object itself.
    EXPECT_TRUE(real.HasMeshRenderers());
    EXPECT_LT(glm::length(real.AbsolutePositionCenter() - Vector3(1, 2, 0)), 1e-5f);
    EXPECT_EQ(real.AbsolutePosition(), Vector3(1, 0, 0));
    body.SetActive(false);
    EXPECT_FALSE(real.HasMeshRenderers());
}

} // namespace
