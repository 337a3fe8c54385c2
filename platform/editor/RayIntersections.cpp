/*
 * Solves for the distance t at which origin + t * direction meets a shape, keeping no state
 * between calls. The box and the sphere give an entry and an exit distance, and a shared helper
 * picks the first one not behind the origin; the capsule combines a cylinder with two sphere
 * tests. The sphere, capsule and line formulas leave out the direction's length, so a caller with
 * a scaled ray must normalise it first and convert the result back. The line query differs from
 * the rest: its result runs along the given line, not the ray.
 */
#include "platform/editor/RayIntersections.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace Platform {
namespace {

// Below this, a ray counts as running along a plane or a line.
constexpr float kParallel = 1.0e-6f;

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The nearer of two roots that lies in front of the origin.
std::optional<float> FirstInFront(float nearRoot, float farRoot) {
    // Relies on nearRoot <= farRoot. A negative near root with a positive far one means the ray
    // starts inside, so the exit is returned.
    if (nearRoot >= 0.0f) return nearRoot;
    if (farRoot >= 0.0f) return farRoot;
    return std::nullopt;
}

} // namespace

std::optional<float> RayIntersections::Box(const Ray& ray, const Vector3& min, const Vector3& max) {
    if (IsZero(ray.direction)) return std::nullopt;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Dividing by a direction near zero would give infinities or NaN. Such a ray never crosses
        // this pair of faces, so it only has to start between them.
        if (std::abs(direction) < kParallel) {
            if (origin < min[axis] || origin > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - origin) / direction;
        float t1 = (max[axis] - origin) / direction;
        // A negative direction meets the max face first; the swap keeps t0 as the entry.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The ray is inside the box only while it is between all three pairs of faces. Entering x
        // at 4 and leaving y at 3 leaves no overlap, so it misses.
        if (enter > leave) return std::nullopt;
    }
    return FirstInFront(enter, leave);
}

std::optional<float> RayIntersections::Triangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Möller–Trumbore.
    const Vector3 edge1 = b - a;
    const Vector3 edge2 = c - a;
    const Vector3 p = glm::cross(ray.direction, edge2);
    const float determinant = glm::dot(edge1, p);
    // The determinant grows with the edges, so the limit is scaled by their lengths and large and
    // small triangles are judged alike. The absolute value lets both sides be hit.
    if (std::abs(determinant) < kParallel * glm::length(edge1) * glm::length(edge2)) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vector3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vector3 q = glm::cross(s, edge1);
    const float v = glm::dot(ray.direction, q) * inverse;
    // u and v are the weights of b and c; a's weight is 1 - u - v, so a sum above 1 lies beyond
    // the edge b..c.
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(edge2, q) * inverse;
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<float> RayIntersections::Sphere(const Ray& ray, const Vector3& centre, float radius) {
    if (IsZero(ray.direction)) return std::nullopt;
    const Vector3 offset = ray.origin - centre;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    // With a unit direction the equation is t * t + 2bt + c = 0. From 5 units before the centre
    // with radius 1, b is -5 and c is 24, so the roots are 4 and 6.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float root = std::sqrt(discriminant);
    return FirstInFront(-b - root, -b + root);
}

std::optional<float> RayIntersections::Capsule(const Ray& ray, const Vector3& a, const Vector3& b, float radius) {
    if (IsZero(ray.direction)) return std::nullopt;
    const Vector3 axis = b - a;
    const float length = glm::length(axis);
    // Without length the axis has no direction to divide out, and the shape is a sphere.
    if (length < kParallel) return Sphere(ray, a, radius);
    const Vector3 unit = axis / length;
    // The infinite cylinder around the axis, kept where it lies between the caps' centres.
    const Vector3 offset = ray.origin - a;
    // Removing the parts along the axis turns the cylinder into a circle test in two dimensions.
    const Vector3 dPerp = ray.direction - unit * glm::dot(ray.direction, unit);
    const Vector3 oPerp = offset - unit * glm::dot(offset, unit);
    std::optional<float> best;
    const auto consider = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    const float qa = glm::dot(dPerp, dPerp);
    // qa is close to zero when the ray runs along the axis; the side is then not crossed and the
    // caps alone decide.
    if (qa > kParallel) {
        const float qb = glm::dot(dPerp, oPerp);
        const float qc = glm::dot(oPerp, oPerp) - radius * radius;
        const float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            const float root = std::sqrt(discriminant);
            for (const float t : {(-qb - root) / qa, (-qb + root) / qa}) {
                const float along = glm::dot(ray.GetPoint(t) - a, unit);
                if (t >= 0.0f && along >= 0.0f && along <= length) consider(t);
            }
        }
    }
    consider(Sphere(ray, a, radius));
    consider(Sphere(ray, b, radius));
    return best;
}

std::optional<float> RayIntersections::Plane(const Ray& ray, const Vector3& point, const Vector3& normal) {
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < kParallel) return std::nullopt;
    // The normal's length cancels out here, but it does scale the parallel test above.
    const float t = glm::dot(point - ray.origin, normal) / facing;
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<float> RayIntersections::ClosestOnLine(const Ray& ray, const Vector3& linePoint,
                                                     const Vector3& lineDirection) {
    // Lines p + s d (the ray) and q + t e (the axis): the closest pair solves a 2 x 2 system.
    const Vector3& d = ray.direction;
    const Vector3& e = lineDirection;
    const Vector3 w = ray.origin - linePoint;
    const float de = glm::dot(d, e);
    // This is the squared sine of the angle between the lines, given unit directions; the limit
    // below rejects angles under about 0.18 degrees.
    const float denominator = 1.0f - de * de;
    if (denominator < 1.0e-5f) return std::nullopt;
    return (glm::dot(e, w) - de * glm::dot(d, w)) / denominator;
}

} // namespace Platform
