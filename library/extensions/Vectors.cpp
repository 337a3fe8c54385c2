/*
 * Small vector helpers, in which the random overloads differ by range type and by where the
 * generator comes from.
 */
#include "library/extensions/Vectors.h"

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;

Vector3 Vectors::Abs(const Vector3& vector3) { return glm::abs(vector3); }

// The input's z lands in the result's y: (1, 5, 3) gives (1, 3).
Vector2 Vectors::ToVector2(const Vector3& vector3) { return {vector3.x, vector3.z}; }

float Vectors::RandomBetween(const Vector2& vector2, Platform::Engine& engine) {
    return engine.GetRandom().Range(vector2.x, vector2.y);
}

float Vectors::RandomBetween(const Vector2& vector2, Platform::Random& random) {
    const double t = random.NextDouble();
    // The difference is taken in double and narrowed to float only at the end; x = 2, y = 6, t =
    // 0.25 gives 3.
    return static_cast<float>(vector2.x + (static_cast<double>(vector2.y) - vector2.x) * t);
}

int Vectors::RandomBetween(const Vector2Int& vector2, Platform::Engine& engine) {
    return engine.GetRandom().Next(vector2.x, vector2.y);
}

// Unlike the Engine overload, this returns the whole number as a float.
float Vectors::RandomBetween(const Vector2Int& vector2, Platform::Random& random) {
    return static_cast<float>(random.Next(vector2.x, vector2.y));
}

float Vectors::Interpolate(const Vector2& vector2, float t) { return Platform::Mathf::Lerp(vector2.x, vector2.y, t); }

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
