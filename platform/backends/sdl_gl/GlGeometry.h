#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <cstdint>
#include <vector>

namespace Platform {

// One mesh's vertices and indices on the GPU, with a vertex array that also has the per-instance
// attributes enabled (their buffer and offsets are set by whoever draws instances).
struct GlGeometry {
    struct SubMesh {
        GLsizeiptr indexOffset = 0; // bytes into the index buffer
        GLsizei indexCount = 0;
    };

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<SubMesh> subMeshes;
    // What the geometry holds, for sharing one copy between meshes with equal contents.
    std::uint64_t contentHash = 0;
    // Meshes drawing with this geometry.
    int users = 0;
    // Rewritten whenever its (single) mesh changes, and never shared.
    bool dynamic = false;
};

} // namespace Platform
