#pragma once

#include <string_view>

#include "platform/tween/Ease.h"

namespace Platform::Easing {

// Overshoot of the Back family: the classic constant that makes InBack dip 10% below the start.
inline constexpr float kBackOvershoot = 1.70158f;
// Period of the Elastic family as a fraction of the duration (InOut uses 1.5 times this).
inline constexpr float kElasticPeriod = 0.3f;

// Eased progress for a linear progress t in [0, 1]. Every easing gives exactly 0 at t = 0 and
// exactly 1 at t = 1; Back and Elastic leave [0, 1] in between. t outside [0, 1] is clamped.
//
// With s = 1.70158, p = 0.3 (elastic period), for the In forms:
//   Sine  1 - cos(t·π/2)          Quad t²   Cubic t³   Quart t⁴   Quint t⁵
//   Expo  2^(10(t-1))  (0 at t=0)  Circ 1 - sqrt(1 - t²)
//   Back  t²((s+1)t - s)
//   Elastic  -2^(10(t-1)) · sin((t - 1 - p/4) · 2π/p)
//   Bounce  1 - OutBounce(1 - t)
// Out(t) = 1 - In(1 - t), except OutBounce, the piecewise parabola
//   7.5625t²                 for t < 1/2.75
//   7.5625(t-1.5/2.75)²+.75  for t < 2/2.75
//   7.5625(t-2.25/2.75)²+.9375 for t < 2.5/2.75
//   7.5625(t-2.625/2.75)²+.984375 otherwise (the last bounce).
// InOut(t) = In(2t)/2 for t < 1/2, else 1 - In(2 - 2t)/2; InOutElastic uses the period 0.45 and
// InOutBack the overshoot s·1.525, as in the classic formulas.
float Evaluate(Ease ease, float t);

// The easing's name as written in the enumeration ("OutBack"); "Unknown" for a bad value.
std::string_view Name(Ease ease);

} // namespace Platform::Easing
