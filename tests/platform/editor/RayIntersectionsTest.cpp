/*
 * Checks the ray tests used for picking against shapes small enough to work out by hand. Each
 * shape function gives the distance to the hit, or nothing when the ray misses, while the line
 * function gives a position along the line. The shapes sit around the origin and most rays start 5
 * units away, so expected values are 5 minus the shape's reach towards the ray.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/editor/RayIntersections.h"

namespace EditorTests {
namespace {

using Platform::Ray;
using Platform::RayIntersections;
using Platform::Vector3;

TEST(RayIntersectionsTest, ShapesAreHitAtTheirNearSideInFrontOfTheOriginOnly) {
    const Ray ahead({0, 0, -5}, {0, 0, 1});
    const Ray beside({3, 0, -5}, {0, 0, 1});
    const Ray inside({0, 0, 0}, {0, 0, 1});
    const Ray away({0, 0, -5}, {0, 0, -1});
    // The direction is not of unit length. The ray meets the plane at the origin, and the expected
    // hit is sqrt(4 + 25), about 5.39, so results are lengths in world units, not multiples of the
    // direction.
    const Ray slanted({0, 2, -5}, {0, -2, 5});
    const auto box = [](const Ray& r) { return RayIntersections::Box(r, {-1, -1, -1}, {1, 1, 1}); };
    const auto sphere = [](const Ray& r) { return RayIntersections::Sphere(r, {0, 0, 0}, 1.0f); };
    // Along x from -1.5 to 1.5 with round ends of radius 0.5.
    const auto capsule = [](const Ray& r) { return RayIntersections::Capsule(r, {-1, 0, 0}, {1, 0, 0}, 0.5f); };
    const auto triangle = [](const Ray& r) {
        return RayIntersections::Triangle(r, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0});
    };
    const std::optional<float> none;
    // For the capsule's round end, x = 1.3 lies 0.3 past the end of the segment, where the surface
    // reaches sqrt(0.25 - 0.09) = 0.4 towards the ray: 5 - 0.4 = 4.6.
    const struct {
        const char* name;
        std::optional<float> hit;
        std::optional<float> expected;
    } cases[] = {
        {"box ahead", box(ahead), 4.0f},
        {"box beside", box(beside), none},
        {"box from inside: its far side", box(inside), 1.0f},
        {"box behind", box(away), none},
        {"sphere ahead", sphere(ahead), 4.0f},
        {"sphere beside", sphere(beside), none},
        {"sphere from inside", sphere(inside), 1.0f},
        {"capsule across its side", capsule(ahead), 4.5f},
        {"capsule's round end", capsule(Ray({1.3f, 0, -5}, {0, 0, 1})), 4.6f},
        {"capsule along its axis", capsule(Ray({-5, 0, 0}, {1, 0, 0})), 3.5f},
        {"capsule past its end", capsule(Ray({2.1f, 0, -5}, {0, 0, 1})), none},
        {"triangle ahead", triangle(ahead), 5.0f},
        {"triangle from behind", triangle(Ray({0, 0, 5}, {0, 0, -1})), 5.0f},
        {"triangle beside", triangle(beside), none},
        {"plane slanted", RayIntersections::Plane(slanted, {0, 0, 0}, {0, 1, 0}), glm::length(Vector3(0, 2, 5))},
        {"plane along it", RayIntersections::Plane(ahead, {0, 0, 0}, {0, 1, 0}), none},
        {"zero direction", box(Ray({0, 0, -5}, {0, 0, 0})), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted so that the hit can be dereferenced below whenever a distance is expected.
        ASSERT_EQ(c.hit.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*c.hit, *c.expected, 1e-4f);
        }
    }
}

// The result counts from the line's own origin. In the slanted case the ray reaches (3, 0, 0)
// after two steps of its direction, and the line starts at x = 1, so the answer is 2.
TEST(RayIntersectionsTest, TheClosestPointOnALineIsWhereTheRayPassesNearestAndNoneAlongIt) {
    // A ray straight down at x = 2.5 passes the x axis nearest at t = 2.5, whatever its height.
    EXPECT_NEAR(*RayIntersections::ClosestOnLine(Ray({2.5f, 4, 1}, {0, -1, 0}), {0, 0, 0}, {1, 0, 0}), 2.5f, 1e-5f);
    // From the line's own point of view, a slanted ray.
    EXPECT_NEAR(*RayIntersections::ClosestOnLine(Ray({3, 2, -6}, {0, -1, 3}), {1, 0, 0}, {1, 0, 0}), 2.0f, 1e-5f);
    // A parallel ray is equally near along its whole length, so no single point can be given.
    EXPECT_FALSE(RayIntersections::ClosestOnLine(Ray({0, 1, 0}, {1, 0, 0}), {0, 0, 0}, {1, 0, 0}));
}

} // namespace
} // namespace EditorTests
