/*
 * Computes the combined world bounds of an object's mesh renderers and assigns a layer to a whole
 * subtree. The layer is validated once at the public entry, and the private recursion then relies
 * on it.
 */
#include "library/extensions/SceneObjects.h"

#include <stdexcept>
#include <string>

#include "platform/render/MeshRenderer.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

std::optional<Platform::Bounds> SceneObjects::CalculateBounds(const Platform::SceneObject& object) {
    std::vector<Platform::MeshRenderer*> renderers;
    object.GetComponentsInChildren<Platform::MeshRenderer>(renderers);
    std::optional<Platform::Bounds> bounds;
    for (const Platform::MeshRenderer* renderer : renderers) {
        const Platform::Bounds world = renderer->WorldBounds();
        if (bounds.has_value()) {
            bounds->Encapsulate(world);
        } else {
            // The first box is taken as it is, since growing a default box could pull in space no
            // renderer covers: x spans 5..6 and 8..9 must give 5..9.
            bounds = world;
        }
    }
    return bounds;
}

void SceneObjects::SetLayerRecursive(Platform::SceneObject& object, int layer) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("SceneObjects.SetLayerRecursive: layer " + std::to_string(layer) +
                                " outside 0..31 for '" + object.Name() + "'");
    }
    SetLayers(object, layer);
}

// Expects a layer already checked by SetLayerRecursive; recursion goes as deep as the hierarchy.
void SceneObjects::SetLayers(Platform::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayers(*child, layer);
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
