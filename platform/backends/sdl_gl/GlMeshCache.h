#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl_gl/GlGeometry.h"
#include "platform/render/Mesh.h"

namespace Platform {

// The GPU copies of the meshes being drawn, keyed by the Mesh objects' identity and uploaded again
// when a mesh's version changes. Meshes with equal contents (every box built from the same data,
// say) share one copy, so that the batcher can draw them as instances of one geometry; a mesh that
// changes after its first upload (a ribbon, a trail) gets a copy of its own that is rewritten in
// place. A copy is released once the meshes using it are gone (Sweep).
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of `mesh`, uploaded if needed; nullptr for a mesh without triangles. Allocates
    // nothing for a mesh already uploaded at its current version.
    const GlGeometry* Acquire(const std::shared_ptr<Mesh>& mesh);
    // Releases the copies of meshes that no longer exist.
    void Sweep();

    // How many GPU copies are held (for tests and diagnostics).
    std::size_t GeometryCount() const { return geometries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        GlGeometry* geometry = nullptr;
    };

    GlGeometry* FindOrCreateShared(const Mesh& mesh);
    GlGeometry& Create();
    void Upload(GlGeometry& geometry, const Mesh& mesh);
    void Release(GlGeometry* geometry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_map<std::uint64_t, GlGeometry*> sharedByContent_;
    std::vector<std::unique_ptr<GlGeometry>> geometries_;
    std::vector<float> vertexScratch_;
    std::vector<std::uint32_t> indexScratch_;
};

} // namespace Platform
