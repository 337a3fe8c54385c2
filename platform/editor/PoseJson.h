#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace Platform {

// A local pose's parts as a scene file writes them: [x, y, z] each, the rotation as Euler degrees
// (whole degrees when a turn comes back a hair off one, in (-180, 180]), every number as short as
// the float it holds allows.
namespace PoseJson {

nlohmann::json Position(const Vector3& position);
nlohmann::json Rotation(const Quaternion& rotation);
nlohmann::json Scale(const Vector3& scale);

} // namespace PoseJson

} // namespace Platform
