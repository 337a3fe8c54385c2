#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace {

using Platform::Mesh;
using Platform::Vector3;

TEST(MeshTest, BoundsFollowTheVerticesAndBadTrianglesAreRefused) {
    Mesh mesh("Quad");
    mesh.SetVertices({{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 3, 2}});
    EXPECT_EQ(mesh.LocalBounds().Min(), Vector3(-1, 0, -2));
    EXPECT_EQ(mesh.LocalBounds().Max(), Vector3(1, 3, 2));

    mesh.SetIndices(1, {0, 1, 2});
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.Indices(0).empty());
    EXPECT_THROW(mesh.SetIndices(0, {0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetIndices(0, {0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(mesh.Indices(2), std::out_of_range);
    EXPECT_THROW(mesh.SetNormals({{0, 1, 0}}), std::invalid_argument);
}

TEST(MeshTest, MaterialTextAndClone) {
    Platform::Material material("Paper");
    EXPECT_EQ(material.ToString(), "Paper (Material)");
    material.SetColor({1, 0, 0, 0.5f});
    const auto copy = material.Clone();
    EXPECT_EQ(copy->GetColor(), material.GetColor());
    EXPECT_EQ(copy->Shader(), "Standard");
}

} // namespace
