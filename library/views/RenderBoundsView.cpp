#include "library/views/RenderBoundsView.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace Vornkit::Assembly::Miscellaneous::View {

namespace {

void Collect(const Platform::SceneObject& object, std::optional<Platform::Bounds>& bounds,
             std::vector<Platform::MeshRenderer*>& scratch) {
    scratch.clear();
    object.GetComponents(scratch);
    for (const Platform::MeshRenderer* renderer : scratch) {
        const Platform::Bounds world = renderer->WorldBounds();
        if (bounds) {
            bounds->Encapsulate(world);
        } else {
            bounds = world;
        }
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Collect(*child, bounds, scratch);
    }
}

} // namespace

std::optional<Platform::Bounds> RenderBoundsView::DesignBounds() const {
    std::optional<Platform::Bounds> bounds;
    std::vector<Platform::MeshRenderer*> scratch;
    Collect(Owner(), bounds, scratch);
    return bounds;
}

void RenderBoundsView::ReadFields(Platform::FieldReader& fields) { fields("color", color_); }

} // namespace Vornkit::Assembly::Miscellaneous::View
