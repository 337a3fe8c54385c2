/*
 * Picks the scene's main light and loads a light's fields from scene data.
 */
#include "platform/render/Light.h"

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/render/detail/FirstEnabled.h"

namespace Platform {

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Main(const Engine& engine) {
    return Detail::FirstEnabled<Light>(engine, [](const SceneObject&) { return true; });
}

void Light::ReadFields(FieldReader& fields) {
    // Read into a local so that SetIntensity applies its lower limit: -2 in the data ends up as 0
    // in intensity_.
    float intensity = intensity_;
    fields("color", color_)("intensity", intensity)("ambientColor", ambient_)("groundAmbientColor", groundAmbient_)(
        "rimStrength", rimStrength_);
    fields("castShadows", castShadows_);
    SetIntensity(intensity);
}

} // namespace Platform
