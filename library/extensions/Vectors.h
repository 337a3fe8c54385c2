#pragma once

#include "platform/math/Vector.h"

namespace Platform {
class Engine;
class Random;
} // namespace Platform

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Helpers over vectors. A 2D vector used as a range holds one end in x and the other in y (by
// convention the minimum in x). Random draws come from the engine's global generator when an
// Engine is passed, or from the generator the caller passes.
class Vectors {
public:
    // (|x|, |y|, |z|).
    static Platform::Vector3 Abs(const Platform::Vector3& vector3);
    // (x, z): the ground-plane projection, the height dropped.
    static Platform::Vector2 ToVector2(const Platform::Vector3& vector3);

    // A uniform float between x and y, both ends included (either order), from the global generator.
    static float RandomBetween(const Platform::Vector2& vector2, Platform::Engine& engine);
    // x + (y - x) * t with t the generator's next double in [0, 1).
    static float RandomBetween(const Platform::Vector2& vector2, Platform::Random& random);
    // An integer in [x, y) from the global generator; x when the range is empty (y <= x).
    static int RandomBetween(const Platform::Vector2Int& vector2, Platform::Engine& engine);
    // The generator's next integer in [x, y), as a float; x when the range is empty.
    static float RandomBetween(const Platform::Vector2Int& vector2, Platform::Random& random);

    // Linear interpolation from x to y at t clamped to [0, 1].
    static float Interpolate(const Platform::Vector2& vector2, float t);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
