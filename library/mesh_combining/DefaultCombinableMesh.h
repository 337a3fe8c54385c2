#pragma once

#include "library/mesh_combining/ICombinableMesh.h"
#include "platform/core/Component.h"

namespace Vornkit::Assembly::MeshCombining {

// The ordinary combinable object: one part per shared material of its mesh renderer, taken from
// its mesh filter; optionally destroyed once merged.
class DefaultCombinableMesh : public Platform::Component, public ICombinableMesh {
public:
    bool DestroyObjectAfterCombine() const { return destroyObjectAfterCombine_; }
    void SetDestroyObjectAfterCombine(bool destroy) { destroyObjectAfterCombine_ = destroy; }

    // Always true.
    bool IsCombinable() const override { return true; }
    // For each shared material i of the renderer: (material text, this object's mesh filter,
    // the material, i). Empty without a mesh renderer.
    std::vector<CombinableMeshModel> CombinableMeshes() const override;
    // Destroys the object at once when asked to, else does nothing. Not for use from the
    // object's own callbacks.
    void OnPostCombine() override;

private:
    bool destroyObjectAfterCombine_ = false;
};

} // namespace Vornkit::Assembly::MeshCombining
