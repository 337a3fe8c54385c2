/*
 * Checks the flat ribbon that a path builds from its control points, and how the main light is
 * chosen. Points are given in world space while the mesh is in the object's local space, so both
 * the points and the object's pose affect the geometry. Changes are gathered and the mesh is
 * rebuilt once during the engine step, which is why the tests call Step before looking at it.
 * Appending points step by step must give the same result as building everything at once.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SplinePath.h"

namespace {

using namespace Platform;

class SplinePathTest : public TestSupport::EngineFixture {};

TEST_F(SplinePathTest, RibbonLiesFlatAlongThePointsInTheObjectsSpace) {
    auto& object = CreateObject("Trail");
    object.GetTransform().SetPosition({10, 1, 0});
    auto& filter = object.AddComponent<MeshFilter>();
    auto& path = object.AddComponent<SplinePath>();
    path.SetWidth(2.0f);
    ASSERT_EQ(filter.SharedMesh(), path.GetMesh()) << "the path hands its mesh to the filter";

    for (const Vector3 point : {Vector3(10, 1, 0), Vector3(10, 1, 2), Vector3(12, 1, 4)}) path.AddControlPoint(point);
    EXPECT_TRUE(path.GetMesh()->Vertices().empty()) << "rebuilt in the late pass, not per point";
    Step();

    const Mesh& mesh = *path.GetMesh();
    // Three points give two vertices each, and two segments give two triangles of three indices
    // each: 6 and 12.
    ASSERT_EQ(mesh.Vertices().size(), 6u);
    ASSERT_EQ(mesh.Indices(0).size(), 12u);
    // The first point: the path heads along +z, so left is -x; one unit to either side, local space.
    EXPECT_LT(glm::length(mesh.Vertices()[0] - Vector3(-1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::length(mesh.Vertices()[1] - Vector3(1, 0, 0)), 1e-5f);
    // The middle point turns halfway between its neighbours' directions.
    const Vector3 middleSide = mesh.Vertices()[3] - mesh.Vertices()[2];
    EXPECT_NEAR(glm::length(middleSide), 2.0f, 1e-5f);
    // The neighbours lie at (10, 1, 0) and (12, 1, 4), so the direction at the middle is (2, 0,
    // 4), and the ribbon's cross line must be at right angles to it.
    EXPECT_NEAR(glm::dot(middleSide, glm::normalize(Vector3(2, 0, 4))), 0.0f, 1e-5f);
    // v runs along the path in widths; every triangle faces up.
    EXPECT_NEAR(mesh.Uvs()[4].y, (2.0f + std::sqrt(8.0f)) / 2.0f, 1e-5f);
    for (std::size_t t = 0; t < mesh.Indices(0).size(); t += 3) {
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices(0);
        // A positive y in the cross product means that the corners run in the order that faces up,
        // in agreement with the normals checked below.
        EXPECT_GT(glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]).y, 0.0f) << "triangle " << t / 3;
    }
    for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0, 1, 0));
}

TEST_F(SplinePathTest, RebuildsOnlyWhenPointsOrPoseChangeAndHandlesDegeneratePaths) {
    auto& path = CreateObject("Trail").AddComponent<SplinePath>();
    path.AddControlPoint({0, 0, 0});
    Step();
    EXPECT_TRUE(path.GetMesh()->Vertices().empty()) << "one point makes no ribbon";

    path.AddControlPoint({0, 0, 0}); // a repeated point has no direction of its own
    path.AddControlPoint({0, 0, 1});
    Step();
    const std::uint64_t builds = path.BuildCount();
    ASSERT_EQ(path.GetMesh()->Vertices().size(), 6u);
    // Normalising the zero distance between the repeated points would give NaN, which would spread
    // into the vertices.
    for (const Vector3& v : path.GetMesh()->Vertices()) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    // Three idle steps: the build count shows whether work was done, which the unchanged mesh
    // could not.
    Step(3);
    EXPECT_EQ(path.BuildCount(), builds) << "nothing changed";

    // Points are in world space: moving the object moves the mesh the other way in local space.
    path.GetTransform().SetPosition({0, 0, 5});
    Step();
    EXPECT_EQ(path.BuildCount(), builds + 1);
    // The farthest point is at world z = 1. With the object at z = 5, that is -4 in local space.
    EXPECT_NEAR(path.GetMesh()->LocalBounds().Max().z, -4.0f, 1e-5f);

    path.ClearControlPoints();
    Step();
    EXPECT_TRUE(path.GetMesh()->Vertices().empty());
    // The points were just cleared, so even index 0 is out of range.
    EXPECT_THROW(path.SetControlPoint(0, {}), std::out_of_range);
    EXPECT_THROW(path.SetWidth(-1.0f), std::invalid_argument);
}

TEST_F(SplinePathTest, AppendingPointByPointBuildsTheSameRibbonAsAllAtOnce) {
    std::vector<Vector3> points;
    for (int i = 0; i < 12; ++i) points.emplace_back(std::sin(0.7f * i), 0.0f, 0.5f * i);
    // Inserting at 5 puts the copy directly behind its original, so points 4 and 5 coincide.
    points.insert(points.begin() + 5, points[4]); // a repeated point on the way
    auto& grown = CreateObject("Grown").AddComponent<SplinePath>();
    auto& whole = CreateObject("Whole").AddComponent<SplinePath>();
    for (auto* path : {&grown, &whole}) {
        path->GetTransform().SetPosition({1, 0, 2});
        path->SetWidth(0.5f);
    }
    for (const Vector3& point : points) {
        grown.AddControlPoint(point);
        // A step after each point makes this path rebuild at every length from 1 to 13, while the
        // other one builds once with all points present.
        Step();
    }
    for (const Vector3& point : points) whole.AddControlPoint(point);
    Step();
    // The sizes are asserted first because the loop indexes both meshes with one counter. A failed
    // assertion leaves just this lambda, not the whole test.
    const auto same = [](const Mesh& a, const Mesh& b) {
        ASSERT_EQ(a.Vertices().size(), b.Vertices().size());
        for (std::size_t i = 0; i < a.Vertices().size(); ++i) {
            ASSERT_LT(glm::length(a.Vertices()[i] - b.Vertices()[i]), 1e-5f) << "vertex " << i;
            ASSERT_LT(glm::length(a.Uvs()[i] - b.Uvs()[i]), 1e-5f) << "uv " << i;
        }
        ASSERT_EQ(a.Indices(0), b.Indices(0));
    };
    same(*grown.GetMesh(), *whole.GetMesh());

    // Any other change rebuilds from the start.
    grown.SetControlPoint(0, {-3, 0, -3});
    whole.SetControlPoint(0, {-3, 0, -3});
    grown.AddControlPoint({0, 0, 9});
    whole.AddControlPoint({0, 0, 9});
    Step();
    same(*grown.GetMesh(), *whole.GetMesh());
}

TEST_F(SplinePathTest, MainLightIsTheFirstEnabledOneAndShinesAlongForward) {
    EXPECT_EQ(Light::Main(GetEngine()), nullptr);
    auto& off = CreateObject("Off").AddComponent<Light>();
    off.SetEnabled(false);
    auto& sun = CreateObject("Sun").AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    // The disabled light was created earlier and is still passed over.
    EXPECT_EQ(Light::Main(GetEngine()), &sun);
    // A turn of 90 degrees about x takes forward from +z to straight down.
    EXPECT_LT(glm::length(sun.Direction() - Vector3(0, -1, 0)), 1e-5f);
    // A negative intensity is raised to 0 rather than refused with an exception.
    sun.SetIntensity(-2.0f);
    EXPECT_EQ(sun.Intensity(), 0.0f);
}

} // namespace
