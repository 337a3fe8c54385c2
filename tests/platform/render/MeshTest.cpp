/*
 * Checks mesh data at three levels: what the setters accept, what the built-in shapes produce, and
 * when the version number grows. The shapes run through one table, where each row gives a maker,
 * the expected bounds and a test of whether a vertex and its normal belong on that surface. One
 * loop then applies the same checks of normals, texture coordinates and triangle winding to each
 * row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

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

    // Filling submesh 1 first also creates submesh 0, which stays empty.
    mesh.SetIndices(1, {0, 1, 2});
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.Indices(0).empty());
    // Two indices do not make a whole triangle. In the next call index 4 is one past the end, as
    // four vertices allow 0 to 3.
    EXPECT_THROW(mesh.SetIndices(0, {0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetIndices(0, {0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(mesh.Indices(2), std::out_of_range);
    // One normal for four vertices: the counts have to match.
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

struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 min;
    Vector3 max;
    // Every vertex lies on the shape's surface with its normal pointing away from the shape.
    std::function<bool(const Vector3& vertex, const Vector3& normal)> onSurface;
};

TEST(MeshTest, PrimitivesHaveOutwardTrianglesUnitNormalsUvsAndBounds) {
    // Captured by reference in the table below, so it has to be declared before the table and
    // outlive it.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    const std::vector<PrimitiveCase> cases = {
        {"Box",
         [] {
             return Mesh::Box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3},
         [&](const Vector3& v, const Vector3& n) {
             // On a box face the normal runs along one axis, and abs(n) picks the half size on
             // that axis. For the bottom face n = (0, -1, 0) and v.y = -2, so both sides are 2.
             return near(glm::dot(v, n), glm::dot(Vector3(1, 2, 3), glm::abs(n)));
         }},
        {"Sphere",
         [] { return Mesh::Sphere(2.0f, 16); },
         {-2, -2, -2},
         {2, 2, 2},
         [&](const Vector3& v, const Vector3& n) {
             // Dividing by the radius turns the vertex into the unit vector pointing out from the
             // centre, which is what its normal must be.
             return near(glm::length(v), 2.0f) && glm::length(v / 2.0f - n) < 1e-4f;
         }},
        {"Cylinder",
         [] { return Mesh::Cylinder(0.5f, 3.0f, 12); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         [&](const Vector3& v, const Vector3& n) {
             // A side normal is level and points straight out from the axis. Multiplying by 2
             // undoes the radius of 0.5, so the dot product is 1 only if the two directions agree.
             const bool side = near(n.y, 0.0f) && near(std::hypot(v.x, v.z), 0.5f) &&
                               near(glm::dot(Vector3(v.x, 0, v.z) * 2.0f, n), 1.0f);
             // Ties the normal's sign to the end it belongs to: at y = -1.5 it must point down. A
             // rim position may pass as side or as cap, depending on the normal stored with it.
             const bool cap = near(std::abs(n.y), 1.0f) && near(v.y, 1.5f * n.y);
             return side || cap;
         }},
        {"Capsule",
         [] { return Mesh::Capsule(0.5f, 3.0f, 16); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         [&](const Vector3& v, const Vector3& n) {
             // The closest point on the inner segment is where the normal starts.
             const Vector3 axisPoint(0.0f, std::clamp(v.y, -1.0f, 1.0f), 0.0f);
             // The inner segment runs from -1 to 1, which is half the height, 1.5, less the
             // radius, 0.5. On the round ends the clamp stops at the centre of the half sphere.
             return glm::length(axisPoint + n * 0.5f - v) < 1e-4f;
         }},
        {"Plane",
         [] {
             return Mesh::Plane({4, 2}, 3);
         },
         {-2, 0, -1},
         {2, 0, 1},
         [&](const Vector3& v, const Vector3& n) { return near(v.y, 0.0f) && n == Vector3(0, 1, 0); }},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        const auto& vertices = mesh->Vertices();
        // Fatal checks, because the loops below read normals and coordinates by vertex number and
        // would run past the end of a shorter list.
        ASSERT_EQ(mesh->Normals().size(), vertices.size());
        ASSERT_EQ(mesh->Uvs().size(), vertices.size());
        EXPECT_LT(glm::length(mesh->LocalBounds().Min() - c.min), 1e-4f);
        EXPECT_LT(glm::length(mesh->LocalBounds().Max() - c.max), 1e-4f);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vector3& normal = mesh->Normals()[i];
            ASSERT_TRUE(near(glm::length(normal), 1.0f)) << "vertex " << i;
            ASSERT_TRUE(c.onSurface(vertices[i], normal)) << "vertex " << i;
            const auto uv = mesh->Uvs()[i];
            ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << "vertex " << i;
        }
        const auto& indices = mesh->Indices(0);
        ASSERT_FALSE(indices.empty());
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const Vector3 a = vertices[indices[t]], b = vertices[indices[t + 1]], d = vertices[indices[t + 2]];
            // The cross product follows the order of the corners, so its direction shows the
            // winding. Its length is 0 when the corners coincide or lie on one line.
            const Vector3 facing = glm::cross(b - a, d - a);
            // The sum is not normalised, as only the sign of the dot product counts.
            const Vector3 normal =
                mesh->Normals()[indices[t]] + mesh->Normals()[indices[t + 1]] + mesh->Normals()[indices[t + 2]];
            ASSERT_GT(glm::length(facing), 0.0f) << "degenerate triangle " << t / 3;
            ASSERT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

TEST(MeshTest, PrimitivesRefuseBadSizesAndNames) {
    EXPECT_THROW(Mesh::Box({1, -1, 1}), std::invalid_argument);
    EXPECT_THROW(Mesh::Sphere(1.0f, 2), std::invalid_argument);
    // NaN compares false with everything, so a check such as "radius <= 0" alone would let it
    // through.
    EXPECT_THROW(Mesh::Capsule(std::nanf(""), 2.0f), std::invalid_argument);
    EXPECT_THROW(Mesh::Plane({1, 1}, 0), std::invalid_argument);
    // Counts a data file could make cost gigabytes.
    EXPECT_THROW(Mesh::Plane({1, 1}, 100000), std::invalid_argument);
    EXPECT_THROW(Mesh::Sphere(1.0f, Mesh::kMaxSegments + 1), std::invalid_argument);
    EXPECT_THROW(Mesh::Cylinder(1.0f, 1.0f, 1 << 30), std::invalid_argument);
    // The largest allowed count still works. A side of n cells needs n + 1 vertices, so 512 cells
    // give 513 per side.
    EXPECT_EQ(Mesh::Plane({1, 1}, Mesh::kMaxPlaneCells)->Vertices().size(), 513u * 513u);
    EXPECT_THROW(Mesh::Primitive("Teapot"), std::invalid_argument);
    EXPECT_EQ(Mesh::Primitive("Cylinder")->Name(), "Cylinder");
    // A capsule shorter than its diameter is a sphere.
    EXPECT_LT(glm::length(Mesh::Capsule(1.0f, 0.5f)->LocalBounds().Size() - Vector3(2.0f)), 1e-4f);
}

TEST(MeshTest, AssignReplacesTheGeometryAndChecksIt) {
    Mesh mesh;
    // Leaves three submeshes behind, so that the count of 1 after Assign shows the old ones are
    // gone.
    mesh.SetIndices(2, {});
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<std::uint32_t> triangle = {0, 2, 1};
    // Normals and texture coordinates may be left empty. When given, there must be one per vertex,
    // which is why two normals are refused below.
    mesh.Assign(vertices, {}, {}, triangle);
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.Indices(0), triangle);
    EXPECT_EQ(mesh.LocalBounds().Max(), Vector3(1, 0, 1));
    const std::vector<std::uint32_t> bad = {0, 1, 3};
    EXPECT_THROW(mesh.Assign(vertices, {}, {}, bad), std::invalid_argument);
    const std::vector<Vector3> twoNormals = {{0, 1, 0}, {0, 1, 0}};
    EXPECT_THROW(mesh.Assign(vertices, twoNormals, {}, triangle), std::invalid_argument);
    EXPECT_EQ(mesh.Vertices().size(), 3u) << "a refused assignment leaves the mesh as it was";
}

TEST(MeshTest, EveryGeometryChangeGrowsTheVersionAndARefusedOneDoesNot) {
    Mesh mesh("Quad");
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<std::uint32_t> triangle{0, 1, 2};
    // The order matters: vertices come first, because the normals, coordinates and indices that
    // follow are checked against their number.
    const std::vector<std::function<void()>> changes{
        [&] { mesh.SetVertices(vertices); },
        [&] {
            mesh.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        },
        [&] {
            mesh.SetUvs({{0, 0}, {1, 0}, {0, 1}});
        },
        [&] { mesh.SetIndices(0, triangle); },
        [&] { mesh.Assign(vertices, {}, {}, triangle); },
        [&] { mesh.Clear(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::uint64_t before = mesh.Version();
        changes[i]();
        // Only growth is asked for, not a step of exactly one.
        EXPECT_GT(mesh.Version(), before) << "change " << i;
    }
    const std::uint64_t before = mesh.Version();
    // Index 7 is out of range whatever the changes left behind, since none of them gave the mesh
    // more than three vertices.
    EXPECT_THROW(mesh.SetIndices(0, {0, 1, 7}), std::invalid_argument);
    EXPECT_EQ(mesh.Version(), before);
}

} // namespace
