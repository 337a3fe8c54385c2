#include "platform/render/MeshLibrary.h"

#include "platform/core/Engine.h"

namespace Platform {

MeshLibrary& MeshLibrary::Of(Engine& engine) {
    if (auto* library = engine.FindSystem<MeshLibrary>()) return *library;
    return engine.AddSystem<MeshLibrary>();
}

std::shared_ptr<Mesh> MeshLibrary::Primitive(const std::string& key,
                                             const std::function<std::shared_ptr<Mesh>()>& make) {
    auto& mesh = meshes_[key];
    if (!mesh) mesh = make();
    return mesh;
}

} // namespace Platform
