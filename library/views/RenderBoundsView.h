#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// A design-time outline of its object's bounds: authoring tools draw a wire box of `color` around
// DesignBounds() when it has a value. It does nothing while the game runs.
class RenderBoundsView : public Platform::Component {
public:
    const Platform::Color& GetColor() const { return color_; }
    void SetColor(const Platform::Color& color) { color_ = color; }

    // The union of the world bounds of every mesh renderer on the object and its active
    // descendants (particle systems draw themselves and never count); no value when there is none.
    std::optional<Platform::Bounds> DesignBounds() const;

    // From data: "color".
    void ReadFields(Platform::FieldReader& fields);

private:
    Platform::Color color_{1.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Vornkit::Assembly::Miscellaneous::View
