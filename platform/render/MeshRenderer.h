#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace Platform {

class FieldReader;

// Draws the mesh of the MeshFilter on the same object, sub-mesh i with material i. Disabled, it
// draws nothing. Backend-free: the renderer backend reads these fields.
class MeshRenderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or nullptr.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first material as this renderer's own copy: the first call replaces a shared material
    // by a clone, so changing it (fading, say) leaves other renderers alone. nullptr without one.
    std::shared_ptr<Material> GetMaterial();

    bool CastsShadows() const { return castShadows_; }
    void SetCastsShadows(bool cast) { castShadows_ = cast; }
    bool ReceivesShadows() const { return receiveShadows_; }
    void SetReceivesShadows(bool receive) { receiveShadows_ = receive; }

    // The world-space box around the mesh's local bounds under the object's transform; a box of
    // zero size at the object's position without a mesh.
    Bounds WorldBounds() const;

    // Scene data: "materials" (a list of Material records, each the renderer's own) or "material"
    // (one), "castShadows", "receiveShadows".
    void ReadFields(FieldReader& fields);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirstMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

} // namespace Platform
