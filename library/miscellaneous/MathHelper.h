#pragma once

#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Miscellaneous::Helpers {

class MathHelper {
public:
    // The integer part of f (toward zero), plus 1 when f's remainder by 1 (which has f's sign) is
    // 0.5 or more: positive halves round up (2.5 -> 3, 2.49 -> 2), negative values are only
    // truncated (-2.5 -> -2, -2.7 -> -2). Values beyond the int range saturate; NaN gives 0.
    static int RealRoundToInt(float f);

    // `point` rotated about `pivot` by the Euler angles `angles` (degrees; about z, then x, then y).
    static Platform::Vector3 RotatePointAroundPivot(const Platform::Vector3& point, const Platform::Vector3& pivot,
                                                    const Platform::Vector3& angles);
};

} // namespace Vornkit::Assembly::Miscellaneous::Helpers
