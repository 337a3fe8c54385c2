/*
 * Supplies an outline's bounds and colour; the bounds are calculated anew on each call, so there
 * is no cached box to invalidate.
 */
#include "library/views/RenderBoundsView.h"

#include "library/extensions/SceneObjects.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Miscellaneous::View {

std::optional<Platform::Bounds> RenderBoundsView::DesignBounds() const {
    return ExtensionMethods::SceneObjects::CalculateBounds(Owner());
}

void RenderBoundsView::ReadFields(Platform::FieldReader& fields) { fields("color", color_); }

} // namespace Vornkit::Assembly::Miscellaneous::View
