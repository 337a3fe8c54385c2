#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/render/Mesh.h"

namespace Platform {

class Engine;

// The primitive meshes of an engine, made once per shape and size: every MeshFilter that asks for
// the same primitive shares one Mesh (meshes are shared objects), so building a level or a template
// again makes no geometry.
class MeshLibrary final : public EngineSystem {
public:
    static MeshLibrary& Of(Engine& engine);

    // The mesh kept under `key` (the primitive with its sizes), made by `make` on first use.
    std::shared_ptr<Mesh> Primitive(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make);
    std::size_t Count() const { return meshes_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes_;
};

} // namespace Platform
