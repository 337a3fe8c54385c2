#include "platform/editor/PoseJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLayoutDocument.h"
#include "platform/math/Euler.h"

namespace Platform::PoseJson {

namespace {

// Angles this close to a whole degree are written as that degree: a turn through quaternions comes
// back a few millionths off.
constexpr float kWholeDegreeSlack = 1.0e-3f;

float Tidy(float degrees) {
    const float whole = std::round(degrees);
    const float tidy = std::abs(degrees - whole) < kWholeDegreeSlack ? whole : degrees;
    return tidy > 180.0f ? tidy - 360.0f : tidy;
}

nlohmann::json Triple(float x, float y, float z) {
    return nlohmann::json::array(
        {JsonLayoutDocument::Number(x), JsonLayoutDocument::Number(y), JsonLayoutDocument::Number(z)});
}

} // namespace

nlohmann::json Position(const Vector3& position) { return Triple(position.x, position.y, position.z); }

nlohmann::json Rotation(const Quaternion& rotation) {
    const Vector3 degrees = Euler::FromQuaternion(rotation);
    return Triple(Tidy(degrees.x), Tidy(degrees.y), Tidy(degrees.z));
}

nlohmann::json Scale(const Vector3& scale) { return Triple(scale.x, scale.y, scale.z); }

} // namespace Platform::PoseJson
