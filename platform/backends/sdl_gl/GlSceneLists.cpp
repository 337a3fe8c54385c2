/*
 * Walks the object trees of the open scenes once and sorts the components to draw into three lists
 * by type. The lists hold plain pointers that own nothing, so they are good only while those
 * components exist, and Gather has to run again before each frame uses them.
 */
#include "platform/backends/sdl_gl/GlSceneLists.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void GlSceneLists::Gather(const Engine& engine) {
    renderers_.clear();
    particleSystems_.clear();
    worldGraphics_.clear();
    for (const auto& scene : engine.Scenes()) {
        for (const auto& root : scene->Roots()) Visit(*root, false);
    }
}

void GlSceneLists::Visit(const SceneObject& object, bool underCanvas) {
    // Returning here leaves out the children too.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        Component* raw = component.get();
        if (dynamic_cast<Canvas*>(raw) != nullptr) {
            // The canvas pass draws everything below a canvas (enabled or not, it owns its tree).
            underCanvas = true;
            continue;
        }
        if (!raw->IsActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(raw)) {
            renderers_.push_back(renderer);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(raw)) {
            if (particles->ParticleCount() > 0) particleSystems_.push_back(particles);
        } else if (auto* graphic = dynamic_cast<Graphic*>(raw); graphic != nullptr && !underCanvas) {
            worldGraphics_.push_back(graphic);
        }
    }
    // The flag is passed by value, so a canvas marks its own descendants but not its siblings or
    // their children.
    for (const auto& child : object.Children()) Visit(*child, underCanvas);
}

} // namespace Platform
