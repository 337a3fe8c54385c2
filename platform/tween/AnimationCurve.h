#pragma once

#include <initializer_list>
#include <vector>

namespace Platform {

// One key of an AnimationCurve: a value at a time, with the slopes (value per unit of time) with
// which the curve arrives at it and leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A keyframed curve: between two neighbouring keys a cubic Hermite segment through both values
// with the left key's out-tangent and the right key's in-tangent; before the first key and after
// the last it holds their values. An infinite tangent makes a step (the segment holds its left
// value). An empty curve is 0 everywhere; a single key is constant.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1) in a straight line, and the smooth S-shape with flat ends.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`. NaN gives the first key's value.
    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index.
    int AddKey(const Keyframe& key);
    // Removes the key at `index`; an index out of range changes nothing.
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

} // namespace Platform
