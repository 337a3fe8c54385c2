#pragma once

#include <optional>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace Platform {

// Where a ray meets simple shapes, as the distance along the ray (its direction is a unit vector,
// so the distance is in world units). Nothing is hit behind the origin; a ray that starts inside a
// closed shape hits its far side. A zero direction hits nothing.
class RayIntersections {
public:
    // An axis-aligned box given by its corners.
    static std::optional<float> Box(const Ray& ray, const Vector3& min, const Vector3& max);
    // A triangle, from either side.
    static std::optional<float> Triangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c);
    static std::optional<float> Sphere(const Ray& ray, const Vector3& centre, float radius);
    // A capsule: the points within `radius` of the segment a..b.
    static std::optional<float> Capsule(const Ray& ray, const Vector3& a, const Vector3& b, float radius);
    // A plane through `point` with `normal`; nullopt when the ray runs along it or away from it.
    static std::optional<float> Plane(const Ray& ray, const Vector3& point, const Vector3& normal);

    // The parameter t of the point of the line `linePoint + t * lineDirection` (a unit direction)
    // closest to the ray's line; nullopt when the two are (nearly) parallel, where the closest
    // point is not defined.
    static std::optional<float> ClosestOnLine(const Ray& ray, const Vector3& linePoint, const Vector3& lineDirection);
};

} // namespace Platform
