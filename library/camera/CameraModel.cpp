/*
 * Loads the follow camera's values by key, with the update mode written in data as a name and not
 * as a number.
 */
#include "library/camera/CameraModel.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Camera::Model {

void CameraModel::ReadFields(Platform::FieldReader& fields) {
    fields("offset", offset)("angle", angle)("smoothTime", smoothTime);
    fields.ReadEnum("updateMode", updateMode,
                    {{"LateFrame", UpdateModes::LateFrame}, {"PhysicsStep", UpdateModes::PhysicsStep}});
}

} // namespace Vornkit::Assembly::Camera::Model
