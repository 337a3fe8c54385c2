/*
 * Reads one shake's values by key; the keys begin with capitals, unlike those of the controller's
 * test shake.
 */
#include "library/camera/ShakeModel.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Camera::Model {

void ShakeModel::ReadFields(Platform::FieldReader& fields) {
    fields("Duration", Duration)("Strength", Strength)("Vibrato", Vibrato);
    fields("Randomness", Randomness)("FadeOut", FadeOut);
}

} // namespace Vornkit::Assembly::Camera::Model
