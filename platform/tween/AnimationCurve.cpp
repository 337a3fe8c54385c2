/*
 * Evaluates a keyframed curve by binary search for the two keys around a time, then a cubic
 * Hermite blend of them. All of it rests on keys_ being sorted by time: the constructors sort,
 * AddKey inserts at the right place and RemoveKey leaves the order as it is.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the chord's slope turn the cubic into a straight line: (0, 0) to (2, 6)
    // gives 3. Equal times would divide by zero, so they get 0.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Lands after keys of equal time: adding time 1 to keys at 0, 1, 1, 2 returns index 3.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float time, const Keyframe& k) { return time < k.time; });
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < KeyCount()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value; // also NaN
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment [left, right] with left.time < time < right.time.
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& right = *after;
    const Keyframe& left = *(after - 1);
    const float span = right.time - left.time;
    if (!std::isfinite(left.outTangent) || !std::isfinite(right.inTangent)) return left.value;

    // The tangents are per unit of time but s runs from 0 to 1, hence the factor span below. With
    // flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

} // namespace Platform
