/*
 * Checks box growth, containment, overlap and closest point, and the normalising of ray
 * directions, with values small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"

namespace {

using namespace Platform;

TEST(BoundsTest, EncapsulatesContainsAndIntersects) {
    // The second argument is the full size, not half of it: size 2 around 0 reaches from -1 to 1.
    Bounds bounds(Vector3(0.0f), Vector3(2.0f));
    EXPECT_EQ(bounds.Min(), Vector3(-1.0f));
    // Only x grows, from -1..1 to -1..3, which moves the centre to 1.
    bounds.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(bounds.Max(), Vector3(3, 1, 1));
    EXPECT_EQ(bounds.center, Vector3(1, 0, 0));
    EXPECT_TRUE(bounds.Contains(Vector3(3, 1, 1)));
    EXPECT_FALSE(bounds.Contains(Vector3(3.01f, 0, 0)));
    // This box spans x 3 to 5 and shares just the face at 3, which counts as overlap; the next one
    // starts at 4.5.
    EXPECT_TRUE(bounds.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2.0f))));
    EXPECT_FALSE(bounds.Intersects(Bounds(Vector3(5, 0, 0), Vector3(1.0f))));
    EXPECT_EQ(bounds.ClosestPoint(Vector3(9, 9, 9)), Vector3(3, 1, 1));
}

TEST(RayTest, NormalisesItsDirectionAndKeepsAZeroOneZero) {
    const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1, 0, 2));
    EXPECT_EQ(Ray(Vector3(0.0f), Vector3(0.0f)).direction, Vector3(0.0f));
}

} // namespace
