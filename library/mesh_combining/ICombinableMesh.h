#pragma once

#include <vector>

#include "library/mesh_combining/CombinableMeshModel.h"

namespace Vornkit::Assembly::MeshCombining {

// Offered by a scene object whose mesh parts a combining pass may merge into fewer meshes.
class ICombinableMesh {
public:
    virtual ~ICombinableMesh() = default;

    // Whether the object takes part in combining.
    virtual bool IsCombinable() const = 0;
    // The object's parts, one per material.
    virtual std::vector<CombinableMeshModel> CombinableMeshes() const = 0;
    // Called by the pass after the object's parts have been merged.
    virtual void OnPostCombine() = 0;
};

} // namespace Vornkit::Assembly::MeshCombining
