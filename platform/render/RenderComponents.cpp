/*
 * Fills a component registry with the rendering types, pairing each C++ type with a name string.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SplinePath.h"

namespace Platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // The string is separate from the type, so renaming a class does not change its registered
    // name; changing the string does, and data using the old name would no longer match.
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SplinePath>("SplinePath");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Animator>("Animator");
}

} // namespace Platform
