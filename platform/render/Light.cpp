#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

Light* FirstLight(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    for (const auto& component : object.Components()) {
        auto* light = dynamic_cast<Light*>(component.get());
        if (light != nullptr && light->IsActiveAndEnabled()) return light;
    }
    for (const auto& child : object.Children()) {
        if (Light* found = FirstLight(*child)) return found;
    }
    return nullptr;
}

} // namespace

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Main(const Engine& engine) {
    for (const auto& scene : engine.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (Light* found = FirstLight(*root)) return found;
        }
    }
    return nullptr;
}

void Light::ReadFields(FieldReader& fields) {
    float intensity = intensity_;
    fields("color", color_)("intensity", intensity)("ambientColor", ambient_)("castShadows", castShadows_);
    SetIntensity(intensity);
}

} // namespace Platform
