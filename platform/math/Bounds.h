/*
 * Stores a box as centre and half extents and derives its corners when asked. Growing it by a
 * point or another box goes through the corners and back, and the containment, overlap and
 * closest-point methods work on the corners too.
 */
#pragma once

#include <glm/common.hpp>

#include "platform/math/Vector.h"

namespace Platform {

// An axis-aligned box given by its centre and half extents.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // On x, a box from -1 to 1 that takes in 5 becomes -1 to 5: centre 2, extent 3.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }
    // `amount` is the growth of the full size, so each face moves by half of it.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        // Boxes that only share a face, edge or corner count as intersecting.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }
    bool operator==(const Bounds&) const = default;
};

} // namespace Platform
