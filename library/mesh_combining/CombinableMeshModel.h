#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace Vornkit::Assembly::MeshCombining {

// One part of a mesh: the sub-mesh of a mesh holder drawn with one material. Parts whose Id is
// equal share a material and may be grouped.
struct CombinableMeshModel {
    std::string Id;
    Platform::Ref<Platform::MeshFilter> MeshFilter;
    std::shared_ptr<Platform::Material> SharedMaterial;
    int SubMeshIndex = 0;
};

} // namespace Vornkit::Assembly::MeshCombining
