/*
 * Reads the gradient's colours and haze distances from scene data and reports a negative distance
 * as a failure.
 */
#include "platform/render/SkyGradient.h"

#include "platform/core/FieldReader.h"

namespace Platform {

void SkyGradient::ReadFields(FieldReader& fields) {
    fields("top", top)("bottom", bottom)("hazeStart", hazeStart)("hazeEnd", hazeEnd);
    if (hazeStart < 0.0f || hazeEnd < 0.0f) fields.Fail(fields.Path(), "haze distances must not be negative");
}

} // namespace Platform
