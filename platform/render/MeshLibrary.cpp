/*
 * Hands out one shared mesh per key.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/core/Engine.h"

namespace Platform {

MeshLibrary& MeshLibrary::Of(Engine& engine) { return engine.GetSystem<MeshLibrary>(); }

std::shared_ptr<Mesh> MeshLibrary::Primitive(const std::string& key,
                                             const std::function<std::shared_ptr<Mesh>()>& make) {
    // A new key starts as a null pointer; if make throws, it stays null and the next request tries
    // again.
    auto& mesh = meshes_[key];
    if (!mesh) mesh = make();
    return mesh;
}

} // namespace Platform
