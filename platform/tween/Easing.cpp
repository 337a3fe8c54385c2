/*
 * Computes the easing curves and gives their names. Evaluate settles the ends, then uses the Ease
 * value as an index into kTable, whose function pointers are instances of Eased, each fixed to one
 * family and form. Apply derives the Out and InOut forms from In by mirroring, so a family needs
 * one formula; Bounce is the exception, written as its Out form. The table must keep the order of
 * the enumeration, or easings would swap shapes and names.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform::Easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kInOutElasticPeriod = kElasticPeriod * 1.5f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

enum class Family { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Form { In, Out, InOut };

// Four parabola arcs. Since k is d squared, the first reaches 1 at t = 1/d, and the later ones are
// shifted and raised to join at that height. For t = 0.5 the second arc applies: t becomes about
// -0.04545, k * t * t is 0.015625, and the result is 0.765625.
inline float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A sine wave whose amplitude grows from 2^-10 to 1. The quarter-period shift puts the sine at -1
// when t is 1, so the curve ends on 1. The end checks return exact values where the formula could
// be slightly off.
inline float ElasticIn(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float shift = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * (2.0f * kPi) / period);
}

// The In form of a family; `inOut` picks the constants the InOut form uses.
inline float In(Family family, float t, bool inOut) {
    switch (family) {
        case Family::Linear:
            return t;
        case Family::Sine:
            return 1.0f - std::cos(t * kHalfPi);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // At 0 the formula would still give 2^-10, about 0.001, so the start is set outright.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Family::Circ:
            // Should t * t exceed 1, the root would be NaN without the max.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Family::Back: {
            const float s = inOut ? kInOutBackOvershoot : kBackOvershoot;
            // With a positive s the bracket is negative until t passes s / (s + 1), so the curve
            // dips below 0 first. At t = 1 it is 1 for any s.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Family::Elastic:
            return ElasticIn(t, inOut ? kInOutElasticPeriod : kElasticPeriod);
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

inline float Apply(Family family, Form form, float t) {
    switch (form) {
        case Form::In:
            return In(family, t, false);
        case Form::Out:
            // Mirroring the In form would only undo the mirroring done there.
            if (family == Family::Bounce) return OutBounce(t);
            return 1.0f - In(family, 1.0f - t, false);
        case Form::InOut:
            // Each half runs the In form over its full range at half height, and the halves meet
            // at 0.5. For Quad, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 0.875.
            if (t < 0.5f) return 0.5f * In(family, 2.0f * t, true);
            return 1.0f - 0.5f * In(family, 2.0f - 2.0f * t, true);
    }
    return t;
}

// One function per easing, so that evaluating one is a single predictable call.
template <Family F, Form M>
float Eased(float t) {
    return Apply(F, M, t);
}

struct Entry {
    float (*function)(float);
    std::string_view name;
};

// In the order of the Ease enumeration.
constexpr std::array<Entry, kEaseCount> kTable{{
    {&Eased<Family::Linear, Form::In>, "Linear"},         {&Eased<Family::Sine, Form::In>, "InSine"},
    {&Eased<Family::Sine, Form::Out>, "OutSine"},         {&Eased<Family::Sine, Form::InOut>, "InOutSine"},
    {&Eased<Family::Quad, Form::In>, "InQuad"},           {&Eased<Family::Quad, Form::Out>, "OutQuad"},
    {&Eased<Family::Quad, Form::InOut>, "InOutQuad"},     {&Eased<Family::Cubic, Form::In>, "InCubic"},
    {&Eased<Family::Cubic, Form::Out>, "OutCubic"},       {&Eased<Family::Cubic, Form::InOut>, "InOutCubic"},
    {&Eased<Family::Quart, Form::In>, "InQuart"},         {&Eased<Family::Quart, Form::Out>, "OutQuart"},
    {&Eased<Family::Quart, Form::InOut>, "InOutQuart"},   {&Eased<Family::Quint, Form::In>, "InQuint"},
    {&Eased<Family::Quint, Form::Out>, "OutQuint"},       {&Eased<Family::Quint, Form::InOut>, "InOutQuint"},
    {&Eased<Family::Expo, Form::In>, "InExpo"},           {&Eased<Family::Expo, Form::Out>, "OutExpo"},
    {&Eased<Family::Expo, Form::InOut>, "InOutExpo"},     {&Eased<Family::Circ, Form::In>, "InCirc"},
    {&Eased<Family::Circ, Form::Out>, "OutCirc"},         {&Eased<Family::Circ, Form::InOut>, "InOutCirc"},
    {&Eased<Family::Back, Form::In>, "InBack"},           {&Eased<Family::Back, Form::Out>, "OutBack"},
    {&Eased<Family::Back, Form::InOut>, "InOutBack"},     {&Eased<Family::Elastic, Form::In>, "InElastic"},
    {&Eased<Family::Elastic, Form::Out>, "OutElastic"},   {&Eased<Family::Elastic, Form::InOut>, "InOutElastic"},
    {&Eased<Family::Bounce, Form::In>, "InBounce"},       {&Eased<Family::Bounce, Form::Out>, "OutBounce"},
    {&Eased<Family::Bounce, Form::InOut>, "InOutBounce"},
}};

} // namespace

// The negated comparison also sends NaN to 0. Only t is limited, not the result, so a curve that
// overshoots may leave the range 0 to 1 in between.
float Evaluate(Ease ease, float t) {
    // Exact ends, whatever the rounding of the formulas: a finished tween sits on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const auto index = static_cast<std::size_t>(ease);
    // A number cast to Ease that names no easing behaves like Linear.
    if (index >= kTable.size()) return t;
    return kTable[index].function(t);
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view Name(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kTable.size() ? kTable[index].name : std::string_view("Unknown");
}

} // namespace Platform::Easing
