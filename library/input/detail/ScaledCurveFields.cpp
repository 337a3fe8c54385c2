/*
 * Reads a nested curve record through two local adapters: one points at the caller's curve and
 * writes into it, the other carries a single key until the whole list is turned into an animation
 * curve.
 */
#include "library/input/detail/ScaledCurveFields.h"

#include <vector>

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Joystick::Detail {

namespace {

struct KeyFields {
    Platform::Keyframe key;
    void ReadFields(Platform::FieldReader& fields) {
        fields("time", key.time)("value", key.value)("inTangent", key.inTangent)("outTangent", key.outTangent);
    }
};

struct CurveFields {
    Miscellaneous::Model::ScaledAnimationCurve* curve = nullptr;
    void ReadFields(Platform::FieldReader& fields) {
        fields("x", curve->x)("y", curve->y);
        // Leaving here keeps the keys the curve already has; a list that is present but empty goes
        // on and replaces them with none.
        if (!fields.Has("keys")) return;
        std::vector<KeyFields> keys;
        fields("keys", keys);
        std::vector<Platform::Keyframe> frames;
        frames.reserve(keys.size());
        for (const KeyFields& key : keys) frames.push_back(key.key);
        curve->animationCurve = Platform::AnimationCurve(std::move(frames));
    }
};

} // namespace

void ReadScaledCurve(Platform::FieldReader& fields, std::string_view name,
                     Miscellaneous::Model::ScaledAnimationCurve& curve) {
    // The record holds only a pointer, so reading it writes straight into the caller's curve.
    CurveFields record{&curve};
    fields(name, record);
}

} // namespace Vornkit::Assembly::Joystick::Detail
