#include "library/miscellaneous/MathHelper.h"

#include <cmath>
#include <limits>

#include "platform/math/Euler.h"

namespace Vornkit::Assembly::Miscellaneous::Helpers {

int MathHelper::RealRoundToInt(float f) {
    if (std::isnan(f)) return 0;
    // Converting a float outside the int range is undefined behaviour: saturate instead.
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    if (f >= kLimit) return std::numeric_limits<int>::max();
    if (f <= -kLimit) return std::numeric_limits<int>::min();
    const int integer = static_cast<int>(f);
    return std::fmod(f, 1.0f) >= 0.5f ? integer + 1 : integer;
}

Platform::Vector3 MathHelper::RotatePointAroundPivot(const Platform::Vector3& point, const Platform::Vector3& pivot,
                                                     const Platform::Vector3& angles) {
    return Platform::Euler::ToQuaternion(angles) * (point - pivot) + pivot;
}

} // namespace Vornkit::Assembly::Miscellaneous::Helpers
