/*
 * Checks how a combinable mesh describes its object for combining: one part for each material
 * slot, carrying the slot's sub-mesh index, the common mesh filter and an id made from the
 * material. It also checks what happens to the object afterwards. No meshes are combined; the
 * tests call the component directly on objects in the fixture's scene.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "library/mesh_combining/DefaultCombinableMesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Platform::Material;
using Vornkit::Assembly::MeshCombining::DefaultCombinableMesh;
using Vornkit::Assembly::MeshCombining::ICombinableMesh;

class MeshCombiningTest : public TestSupport::EngineFixture {};

TEST_F(MeshCombiningTest, OnePartPerMaterialSharingTheMeshFilter) {
    auto& object = CreateObject("Crate");
    auto& filter = object.AddComponent<Platform::MeshFilter>();
    auto& renderer = object.AddComponent<Platform::MeshRenderer>();
    auto wood = std::make_shared<Material>("Wood");
    auto metal = std::make_shared<Material>("Metal");
    // Wood fills slots 0 and 2. A repeated material still yields a part per slot, as each slot has
    // its own sub-mesh, and the equal ids tie the two together.
    renderer.SetSharedMaterials({wood, metal, wood});
    ICombinableMesh& combinable = object.AddComponent<DefaultCombinableMesh>();

    EXPECT_TRUE(combinable.IsCombinable());
    const auto parts = combinable.CombinableMeshes();
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].SubMeshIndex, i);
        EXPECT_EQ(parts[i].MeshFilter.Get(), &filter);
    }
    EXPECT_EQ(parts[0].Id, "Wood (Material)");
    EXPECT_EQ(parts[1].Id, "Metal (Material)");
    EXPECT_EQ(parts[2].Id, parts[0].Id) << "same material, same group";
    EXPECT_EQ(parts[1].SharedMaterial, metal);
}

TEST_F(MeshCombiningTest, PostCombineDestroysTheObjectOnlyWhenAsked) {
    auto& kept = CreateObject("Kept").AddComponent<DefaultCombinableMesh>();
    kept.OnPostCombine();
    EXPECT_NE(GetScene().Find("Kept"), nullptr);

    auto& gone = CreateObject("Gone").AddComponent<DefaultCombinableMesh>();
    gone.SetDestroyObjectAfterCombine(true);
    gone.OnPostCombine();
    EXPECT_EQ(GetScene().Find("Gone"), nullptr) << "at once, not at the end of the frame";
    // An object with no renderer and no filter yields an empty list, not an error.
    EXPECT_TRUE(CreateObject("Bare").AddComponent<DefaultCombinableMesh>().CombinableMeshes().empty());
}

} // namespace
