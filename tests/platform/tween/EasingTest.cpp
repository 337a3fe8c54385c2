/*
 * Compares the engine's float easing functions with a separate set of formulas in double
 * precision, then checks exact ends, clamping, overshoot and names. Reference::All lists the
 * formulas in the order of the Ease values, so that a single index selects both sides of a
 * comparison. The formulas take time, start, change and duration, and the tests call them with 0,
 * 1 and 1 for the last three, which turns the result into plain progress.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Easing.h"

namespace {

using Platform::Ease;

// The classic formulas in their original form: time t of duration d, from b by change c,
// evaluated in double precision. Written independently of the engine's table.
namespace Reference {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of the same width factor, shifted along t and raised so that they touch 1 where
// they meet. For t = 0.5 of d = 1 the second applies: 0.5 - 1.5/2.75 = -0.04545, and 7.5625 times
// its square plus 0.75 gives 0.765625.
double OutBounce(double t, double b, double c, double d) {
    // The division happens inside the first condition and changes t, so the later branches already
    // work on a fraction of the duration.
    if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) {
        t -= (1.5 / 2.75);
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75)) {
        t -= (2.25 / 2.75);
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= (2.625 / 2.75);
    return c * (7.5625 * t * t + .984375) + b;
}
// OutBounce run backwards and turned upside down. The inner call starts from 0 and b is added
// outside, as otherwise b would be subtracted along with the curve.
double InBounce(double t, double b, double c, double d) { return c - OutBounce(d - t, 0, c, d) + b; }
double InOutBounce(double t, double b, double c, double d) {
    // Each half runs at double speed and half height. For t = 0.25 this is (1 - 0.765625) / 2 =
    // 0.1171875, and t = 0.75 gives 0.765625 / 2 + 0.5 = 0.8828125.
    if (t < d / 2) return InBounce(t * 2, 0, c, d) * .5 + b;
    return OutBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}

double InElastic(double t, double b, double c, double d) {
    // The ends are returned directly because the wave does not quite vanish at the start: for c =
    // 1 and d = 1 the formula would give about -0.0005 at t = 0.
    if (t == 0) return b;
    if ((t /= d) == 1) return b + c;
    // The shift s is a quarter of the period p, which puts the sine at -1 when t reaches the end,
    // so the negated product is exactly c there.
    const double p = d * .3, s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double OutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    // Needed at this end: the decaying wave still has about 0.0005 left at t = 1, so the formula
    // would give 1.0005.
    if ((t /= d) == 1) return b + c;
    const double p = d * .3, s = p / 4;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double InOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    // Time is scaled to 0..2 so that each half spans one unit, which is why the end is tested
    // against 2.
    if ((t /= d / 2) == 2) return b + c;
    const double p = d * (.3 * 1.5), s = p / 4;
    if (t < 1) {
        t -= 1;
        return -.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    // At the middle t becomes 0 and the sine is -1, so this half starts at -0.5 + 1 = 0.5, where
    // the first half ends.
    t -= 1;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

using Formula = std::function<double(double, double, double, double)>;

// The position in this list is the numeric value of the Ease it checks: linear first, then an in,
// out and in-out form for each of ten families, 31 in all. A formula added or moved here must
// follow the enumeration.
std::vector<Formula> All() {
    // The lambdas that use s capture it by value, because they are called after this function has
    // returned.
    const double s = 1.70158;
    return {
        [](double t, double b, double c, double d) { return c * t / d + b; },
        [](double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; },
        [](double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; },
        [](double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; },
        [](double t, double b, double c, double d) {
            t /= d;
            return c * t * t + b;
        },
        [](double t, double b, double c, double d) {
            t /= d;
            return -c * t * (t - 2) + b;
        },
        [](double t, double b, double c, double d) {
            // Time is scaled to 0..2, and the first half covers values below 1. For t = 0.25 it is
            // 0.5, giving 0.5 * 0.25 = 0.125, and the second half gives the mirrored 0.875 for t =
            // 0.75.
            if ((t /= d / 2) < 1) return c / 2 * t * t + b;
            --t;
            return -c / 2 * (t * (t - 2) - 1) + b;
        },
        [](double t, double b, double c, double d) {
            t /= d;
            return c * t * t * t + b;
        },
        [](double t, double b, double c, double d) {
            // The shifted time runs from -1 to 0, so the cube climbs from -1 to 0 and the added 1
            // lifts it to 0..1. For t = 0.5 the result is 0.875.
            t = t / d - 1;
            return c * (t * t * t + 1) + b;
        },
        [](double t, double b, double c, double d) {
            if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
            t -= 2;
            return c / 2 * (t * t * t + 2) + b;
        },
        [](double t, double b, double c, double d) {
            t /= d;
            return c * t * t * t * t + b;
        },
        [](double t, double b, double c, double d) {
            t = t / d - 1;
            // An even power loses the sign of the shifted time, so the curve is negated here,
            // unlike in the odd powers. For t = 0.5 it is -(0.0625 - 1) = 0.9375.
            return -c * (t * t * t * t - 1) + b;
        },
        [](double t, double b, double c, double d) {
            if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
            t -= 2;
            return -c / 2 * (t * t * t * t - 2) + b;
        },
        [](double t, double b, double c, double d) {
            t /= d;
            return c * t * t * t * t * t + b;
        },
        [](double t, double b, double c, double d) {
            t = t / d - 1;
            return c * (t * t * t * t * t + 1) + b;
        },
        [](double t, double b, double c, double d) {
            if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
            t -= 2;
            return c / 2 * (t * t * t * t * t + 2) + b;
        },
        [](double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; },
        [](double t, double b, double c, double d) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; },
        [](double t, double b, double c, double d) {
            // The powers of two only come close to the ends: without this line the start would be
            // 0.5 / 1024, about 0.0005, instead of 0.
            if (t == 0) return b;
            if (t == d) return b + c;
            if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
            // The decrement takes place inside the exponent, and t is not used again after it. For
            // t = 0.75 the scaled 1.5 becomes 0.5, giving (2 - 0.03125) / 2 = 0.984375.
            return c / 2 * (-std::pow(2, -10 * --t) + 2) + b;
        },
        [](double t, double b, double c, double d) {
            t /= d;
            return -c * (std::sqrt(1 - t * t) - 1) + b;
        },
        [](double t, double b, double c, double d) {
            t = t / d - 1;
            return c * std::sqrt(1 - t * t) + b;
        },
        [](double t, double b, double c, double d) {
            if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
            // Brings the second half into -1..0, as the root needs t * t to be at most 1.
            t -= 2;
            return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
        },
        [s](double t, double b, double c, double d) {
            t /= d;
            return c * t * t * ((s + 1) * t - s) + b;
        },
        [s](double t, double b, double c, double d) {
            t = t / d - 1;
            return c * (t * t * ((s + 1) * t + s) + 1) + b;
        },
        [s](double t, double b, double c, double d) {
            // Each half has only half the height, so plain s would dip by just 5%. The larger k,
            // about 2.5949, brings the dip back to 10%.
            double k = s * 1.525;
            if ((t /= d / 2) < 1) return c / 2 * (t * t * ((k + 1) * t - k)) + b;
            t -= 2;
            return c / 2 * (t * t * ((k + 1) * t + k) + 2) + b;
        },
        InElastic,
        OutElastic,
        InOutElastic,
        InBounce,
        OutBounce,
        InOutBounce,
    };
}

} // namespace Reference

TEST(EasingTest, EveryEaseMatchesTheClassicFormulasAtSeveralPoints) {
    const auto formulas = Reference::All();
    // Must stop the test when the sizes differ, since the loop below indexes the formulas by every
    // ease number.
    ASSERT_EQ(formulas.size(), static_cast<std::size_t>(Platform::kEaseCount));
    const double points[] = {0.0, 0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.75, 0.9, 0.95, 1.0};
    for (int e = 0; e < Platform::kEaseCount; ++e) {
        const auto ease = static_cast<Ease>(e);
        for (const double t : points) {
            const double expected = formulas[e](t, 0.0, 1.0, 1.0);
            // The engine works in float and the reference in double, hence a tolerance instead of
            // equality.
            EXPECT_NEAR(Platform::Easing::Evaluate(ease, static_cast<float>(t)), expected, 2e-5)
                << Platform::Easing::Name(ease) << " at t = " << t;
        }
    }
}

TEST(EasingTest, EndsAreExactAndInputOutsideTheRangeIsClamped) {
    for (int e = 0; e < Platform::kEaseCount; ++e) {
        const auto ease = static_cast<Ease>(e);
        // Compared without a tolerance, so an ease whose formula only comes near its ends has to
        // return them exactly.
        EXPECT_EQ(Platform::Easing::Evaluate(ease, 0.0f), 0.0f) << Platform::Easing::Name(ease);
        EXPECT_EQ(Platform::Easing::Evaluate(ease, 1.0f), 1.0f) << Platform::Easing::Name(ease);
        EXPECT_EQ(Platform::Easing::Evaluate(ease, -0.5f), 0.0f) << Platform::Easing::Name(ease);
        EXPECT_EQ(Platform::Easing::Evaluate(ease, 7.0f), 1.0f) << Platform::Easing::Name(ease);
    }
}

// Values worked out by hand from the constants, not from any formula in the engine.
TEST(EasingTest, BackOvershootsAndBounceEndsOnItsSmallestBounce) {
    using Platform::Easing::Evaluate;
    // The cubic t²((s+1)t - s) of InBack is lowest at t = 2s/(3(s+1)) = 0.41990, where it is -0.1000:
    // the overshoot constant is chosen for a 10% dip.
    const float s = 1.70158f;
    const float tMin = 2.0f * s / (3.0f * (s + 1.0f));
    EXPECT_NEAR(Evaluate(Ease::InBack, tMin), -0.10000f, 1e-4f);
    // OutBack is InBack turned about the middle, so the dip of 0.1 below 0 becomes a rise of 0.1
    // above 1 at the mirrored time.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 1.0f - tMin), 1.10000f, 1e-4f);
    float lowest = 1.0f;
    // A scan in steps of 0.001 shows that the curve goes no lower elsewhere. Its nearest point,
    // 0.420, is close enough to the true minimum for the tolerance.
    for (int i = 0; i <= 1000; ++i) lowest = std::min(lowest, Evaluate(Ease::InBack, i / 1000.0f));
    EXPECT_NEAR(lowest, -0.10000f, 1e-4f);

    // The last bounce of OutBounce spans [2.5/2.75, 1]: it leaves the floor (1) and comes back to it,
    // with its top at its middle 2.625/2.75, where it reaches 0.984375.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-6f);
    // Half the width of the last bounce, squared and scaled, is 0.015625, which added to 0.984375
    // gives 1.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.5f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f) << "the first touch of the floor";
    // The point lies just before the top: the expected value is about 0.984531.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.95f), 7.5625f * std::pow(0.95f - 2.625f / 2.75f, 2.0f) + 0.984375f, 1e-6f);
    // Elastic leaves the range on both sides.
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) highest = std::max(highest, Evaluate(Ease::OutElastic, i / 1000.0f));
    // The first peak is near t = 0.15, where the wave adds 2 to the power -1.5, about 0.354, to 1.
    // The limit of 1.3 leaves room below that.
    EXPECT_GT(highest, 1.3f);
}

TEST(EasingTest, NamesFollowTheEnumeration) {
    EXPECT_EQ(Platform::Easing::Name(Ease::Linear), "Linear");
    EXPECT_EQ(Platform::Easing::Name(Ease::OutBack), "OutBack");
    EXPECT_EQ(Platform::Easing::Name(Ease::InOutBounce), "InOutBounce");
    // A number past the last ease must still yield a printable name.
    EXPECT_EQ(Platform::Easing::Name(static_cast<Ease>(200)), "Unknown");
}

} // namespace
