#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <vector>

#include "platform/backends/sdl_gl/GlGeometry.h"
#include "platform/backends/sdl_gl/RenderStats.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

// Collects the mesh draws of a frame and draws them as instances: one draw call per run of
// the same geometry, sub-mesh and texture. Opaque draws are grouped that way, and the groups are
// drawn nearest first (by how far back each reaches) so the depth test spares the pixels that a
// big surface behind them, such as the ground, would shade in vain; transparent ones
// are drawn after them from the farthest to the nearest (neighbours with the same key still
// share a call); shadow casters are grouped by geometry alone. Colours and model matrices travel
// per instance, so materials that differ only in colour batch together.
//
// The lists and the instance buffer grow to the largest frame and are reused.
class GlMeshBatcher {
public:
    struct Draw {
        const GlGeometry* geometry = nullptr;
        int subMesh = 0;
        GLuint texture = 0;
        Matrix4 model{1.0f};
        Color color;
        bool transparent = false;
        bool castsShadows = false;
        bool receivesShadows = false;
        // Distance in front of the camera, for ordering transparent draws.
        float depth = 0.0f;
        // How far in front of the camera the draw's bounds reach, for ordering opaque groups.
        float farDepth = 0.0f;
    };

    GlMeshBatcher();
    ~GlMeshBatcher();
    GlMeshBatcher(const GlMeshBatcher&) = delete;
    GlMeshBatcher& operator=(const GlMeshBatcher&) = delete;

    void Clear();
    void Add(const Draw& draw);
    bool HasShadowCasters() const { return hasCasters_; }
    // Sorts, groups and uploads the instances; call once after the last Add and before drawing.
    void Prepare();

    // The lit programs: groups with `plainTexture` (a white texel) use `untextured`, which reads
    // no texture; the others `textured`, with their texture on unit 0.
    struct LitPrograms {
        GLuint textured = 0;
        GLuint untextured = 0;
        GLuint plainTexture = 0;
    };
    void DrawOpaque(const LitPrograms& programs, RenderStats& stats) const;
    void DrawTransparent(const LitPrograms& programs, RenderStats& stats) const;
    // Draw calls with the shadow program in use.
    void DrawShadowCasters(RenderStats& stats) const;

private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];
    };
    struct Batch {
        const GlGeometry* geometry;
        int subMesh;
        GLuint texture;
        std::size_t firstInstance;
        std::size_t instanceCount;
        float farDepth;
    };

    void AppendBatches(const std::vector<const Draw*>& order, bool byTexture, std::vector<Batch>& batches);
    void DrawBatches(const std::vector<Batch>& batches, const LitPrograms* programs, RenderStats& stats) const;

    std::vector<Draw> draws_;
    std::vector<const Draw*> opaque_;
    std::vector<const Draw*> transparent_;
    std::vector<const Draw*> casters_;
    std::vector<Instance> instances_;
    std::vector<Batch> opaqueBatches_;
    std::vector<Batch> transparentBatches_;
    std::vector<Batch> casterBatches_;
    bool hasCasters_ = false;
    GLuint instanceBuffer_ = 0;
};

} // namespace Platform
