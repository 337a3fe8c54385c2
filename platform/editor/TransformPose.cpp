#include "platform/editor/TransformPose.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLayoutDocument.h"
#include "platform/core/Transform.h"
#include "platform/math/Euler.h"

namespace Platform {

namespace {

// Angles this close to a whole degree are written as that degree: a turn through quaternions comes
// back a few millionths off.
constexpr float kWholeDegreeSlack = 1.0e-3f;

float Tidy(float degrees) {
    const float whole = std::round(degrees);
    const float tidy = std::abs(degrees - whole) < kWholeDegreeSlack ? whole : degrees;
    // Written in (-180, 180], as designers write them.
    return tidy > 180.0f ? tidy - 360.0f : tidy;
}

} // namespace

TransformPose TransformPose::Of(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

void TransformPose::ApplyTo(Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

nlohmann::json TransformPose::PositionJson(const Vector3& position) {
    return nlohmann::json::array({JsonLayoutDocument::Number(position.x), JsonLayoutDocument::Number(position.y),
                                  JsonLayoutDocument::Number(position.z)});
}

nlohmann::json TransformPose::ScaleJson(const Vector3& scale) { return PositionJson(scale); }

nlohmann::json TransformPose::RotationJson(const Quaternion& rotation) {
    const Vector3 degrees = Euler::FromQuaternion(rotation);
    return nlohmann::json::array({JsonLayoutDocument::Number(Tidy(degrees.x)),
                                  JsonLayoutDocument::Number(Tidy(degrees.y)),
                                  JsonLayoutDocument::Number(Tidy(degrees.z))});
}

} // namespace Platform
