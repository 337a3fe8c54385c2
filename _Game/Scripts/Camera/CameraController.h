#pragma once

#include "library/camera/AbstractFollowCameraController.h"

namespace Tossmark {

// The game's follow camera (the rig in the game scene that the level points at its human).
class CameraController final : public Vornkit::Assembly::Camera::Controller::AbstractFollowCameraController {};

} // namespace Tossmark
