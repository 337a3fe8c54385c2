/*
 * Describes an object's mesh as a list of parts for combining, one per material slot of its
 * renderer, and can remove the object afterwards. The slot's position doubles as the sub-mesh
 * index, so the order of the materials must match that of the sub-meshes.
 */
#include "library/mesh_combining/DefaultCombinableMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace Vornkit::Assembly::MeshCombining {

std::vector<CombinableMeshModel> DefaultCombinableMesh::CombinableMeshes() const {
    std::vector<CombinableMeshModel> parts;
    const auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (renderer == nullptr) return parts;
    Platform::Ref<Platform::MeshFilter> filter(GetComponent<Platform::MeshFilter>());
    const auto& materials = renderer->SharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        CombinableMeshModel part;
        // An empty slot still yields a part, with an empty Id, so all empty slots of an object
        // share one Id.
        part.Id = materials[i] != nullptr ? materials[i]->ToString() : std::string();
        part.MeshFilter = filter;
        part.SharedMaterial = materials[i];
        part.SubMeshIndex = static_cast<int>(i);
        parts.push_back(std::move(part));
    }
    return parts;
}

void DefaultCombinableMesh::OnPostCombine() {
    if (destroyObjectAfterCombine_) GetEngine().DestroyImmediate(Owner());
}

} // namespace Vornkit::Assembly::MeshCombining
