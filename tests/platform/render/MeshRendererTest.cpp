/*
 * Checks two things a mesh renderer derives from what it is given: the world box around its mesh,
 * and its own copy of a shared material. The box comes from the mesh in the object's filter,
 * carried through the object's transform. The copy takes the shared material's place in that
 * renderer alone.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Platform::Material;
using Platform::MeshRenderer;
using Platform::Vector3;

class MeshRendererTest : public TestSupport::EngineFixture {};

// Only corners, no triangles, which is enough for bounds. The three bits of i pick the signs of x,
// y and z: i = 5 gives (0.5, -0.5, 0.5).
std::shared_ptr<Platform::Mesh> UnitCube() {
    auto mesh = std::make_shared<Platform::Mesh>("Cube");
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    mesh->SetVertices(corners);
    return mesh;
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    auto& object = CreateObject("Cube");
    object.AddComponent<Platform::MeshFilter>().SetSharedMesh(UnitCube());
    auto& renderer = object.AddComponent<MeshRenderer>();
    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetLocalScale({2, 1, 1});
    // Scaling makes the half sizes (1, 0.5, 0.5), and the quarter turn about y then swaps x and z.
    object.GetTransform().SetEulerAngles({0, 90, 0}); // the long side now lies along z

    const Platform::Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);

    auto& bare = CreateObject("Bare").AddComponent<MeshRenderer>();
    bare.GetTransform().SetPosition({1, 2, 3});
    // Without a mesh the box is empty and sits at the object's position.
    EXPECT_EQ(bare.WorldBounds(), Platform::Bounds(Vector3(1, 2, 3), Vector3(0)));
}

TEST_F(MeshRendererTest, OwnMaterialIsACopyMadeOnceSoSharedOnesStayUntouched) {
    auto shared = std::make_shared<Material>("Roll");
    auto& first = CreateObject("First").AddComponent<MeshRenderer>();
    auto& second = CreateObject("Second").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);

    // The first call makes the copy and puts it in the shared slot of this renderer.
    auto own = first.GetMaterial();
    own->SetColor(own->GetColor().WithAlpha(0.25f));
    EXPECT_EQ(first.GetMaterial(), own) << "the same copy every time";
    EXPECT_EQ(own->Name(), "Roll (Instance)");
    EXPECT_EQ(shared->GetColor().a, 1.0f);
    EXPECT_EQ(second.SharedMaterial(), shared);
    EXPECT_EQ(first.SharedMaterial(), own);
    EXPECT_EQ(CreateObject("None").AddComponent<MeshRenderer>().GetMaterial(), nullptr);
}

} // namespace
