/*
 * Turns a frame's list of mesh draws into instanced GL calls. The order per frame is Clear, Add
 * for each draw, Prepare, then the Draw methods. Prepare sorts pointers to the draws into opaque,
 * transparent and caster lists, and AppendBatches packs their instances into one array while
 * cutting each list into runs. DrawBatches then points the instance attributes at each run's part
 * of the shared buffer.
 */
#include "platform/backends/sdl_gl/GlMeshBatcher.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/sdl_gl/GlShaderSources.h"

namespace Platform {
namespace {

// Geometry is compared by address: the order itself means nothing, it just brings equal keys
// together.
auto GroupKey(const GlMeshBatcher::Draw& draw) { return std::make_tuple(draw.geometry, draw.subMesh, draw.texture); }

} // namespace

GlMeshBatcher::GlMeshBatcher() { glGenBuffers(1, &instanceBuffer_); }

GlMeshBatcher::~GlMeshBatcher() { glDeleteBuffers(1, &instanceBuffer_); }

void GlMeshBatcher::Clear() {
    draws_.clear();
    hasCasters_ = false;
}

void GlMeshBatcher::Add(const Draw& draw) {
    draws_.push_back(draw);
    // Tracked here so that the caller can ask for casters before Prepare; the condition must match
    // the one in Prepare.
    hasCasters_ = hasCasters_ || (draw.castsShadows && !draw.transparent);
}

void GlMeshBatcher::Prepare() {
    // The three lists point into the recorded draws, so they hold good until the next Add or Clear
    // and are rebuilt from scratch here.
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    for (const Draw& draw : draws_) {
        (draw.transparent ? transparent_ : opaque_).push_back(&draw);
        // A fading surface casts no shadow: a shadow cannot fade with it.
        if (draw.castsShadows && !draw.transparent) casters_.push_back(&draw);
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw* a, const Draw* b) { return GroupKey(*a) < GroupKey(*b); });
    std::sort(transparent_.begin(), transparent_.end(), [](const Draw* a, const Draw* b) {
        // Depth comes first because blending depends on it; the key just lets draws of equal depth
        // share a call.
        if (a->depth != b->depth) return a->depth > b->depth;
        return GroupKey(*a) < GroupKey(*b);
    });
    std::sort(casters_.begin(), casters_.end(), [](const Draw* a, const Draw* b) {
        // The texture is left out, so casters with different textures can share a call.
        return std::tie(a->geometry, a->subMesh) < std::tie(b->geometry, b->subMesh);
    });
    // One array serves all three lists. An opaque caster is stored twice, once for its colour pass
    // and once for the shadow pass.
    instances_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    casterBatches_.clear();
    AppendBatches(opaque_, true, opaqueBatches_);
    // std::sort, not stable_sort: that one takes a heap buffer every frame.
    std::sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](const Batch& a, const Batch& b) {
        // No two batches share a first instance, so ties are settled the same way each time.
        // Moving batches leaves the instances in place, as each batch carries its own start.
        return std::tie(a.farDepth, a.firstInstance) < std::tie(b.farDepth, b.firstInstance);
    });
    AppendBatches(transparent_, true, transparentBatches_);
    AppendBatches(casters_, false, casterBatches_);
    // Replaces the whole buffer in one upload, after the last list has been packed.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

// Joins a draw to the last batch only, so equal keys must already be neighbours: the order A, A,
// B, A gives three batches of 2, 1 and 1 instances.
void GlMeshBatcher::AppendBatches(const std::vector<const Draw*>& order, bool byTexture, std::vector<Batch>& batches) {
    for (const Draw* draw : order) {
        Instance instance{};
        std::memcpy(instance.model, glm::value_ptr(draw->model), sizeof(instance.model));
        const float color[4] = {draw->color.r, draw->color.g, draw->color.b, draw->color.a};
        std::memcpy(instance.color, color, sizeof(color));
        // The other three values stay zero from the initialisation above.
        instance.params[0] = draw->receivesShadows ? 1.0f : 0.0f;
        const bool joins = !batches.empty() && batches.back().geometry == draw->geometry &&
                           batches.back().subMesh == draw->subMesh &&
                           (!byTexture || batches.back().texture == draw->texture);
        if (joins) {
            ++batches.back().instanceCount;
            batches.back().farDepth = std::min(batches.back().farDepth, draw->farDepth);
        } else {
            // The array's size is this draw's index just because its instance is pushed
            // afterwards; pushing first would shift each batch by one.
            batches.push_back({draw->geometry, draw->subMesh, draw->texture, instances_.size(), 1, draw->farDepth});
        }
        instances_.push_back(instance);
    }
}

void GlMeshBatcher::DrawOpaque(const LitPrograms& programs, RenderStats& stats) const {
    DrawBatches(opaqueBatches_, &programs, stats);
}
void GlMeshBatcher::DrawTransparent(const LitPrograms& programs, RenderStats& stats) const {
    DrawBatches(transparentBatches_, &programs, stats);
}
void GlMeshBatcher::DrawShadowCasters(RenderStats& stats) const { DrawBatches(casterBatches_, nullptr, stats); }

// With null programs, as for shadows, the caller's program stays in use and no texture is bound.
void GlMeshBatcher::DrawBatches(const std::vector<Batch>& batches, const LitPrograms* programs,
                                RenderStats& stats) const {
    using namespace GlShaderSources;
    glActiveTexture(GL_TEXTURE0);
    // Starts at 0, which names no program, so the first batch sets its own whatever was in use
    // before.
    GLuint inUse = 0;
    for (const Batch& batch : batches) {
        const GlGeometry::SubMesh& subMesh = batch.geometry->subMeshes[static_cast<std::size_t>(batch.subMesh)];
        if (subMesh.indexCount == 0) continue;
        glBindVertexArray(batch.geometry->vertexArray);
        // The per-instance attributes start at this batch's first instance (no base-instance
        // draws before GL 4.2 / ES 3.2).
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // An instance is 24 floats, 96 bytes: a batch starting at instance 10 has its matrix at
        // byte 960, its colour at 1024 and its parameters at 1040.
        const std::size_t base = batch.firstInstance * sizeof(Instance);
        // A matrix attribute takes four consecutive locations, one per column of four floats.
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                kModelColumn0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
        }
        glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(kInstanceParams, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, params)));
        if (programs != nullptr) {
            const GLuint program = batch.texture == programs->plainTexture ? programs->untextured : programs->textured;
            if (program != inUse) glUseProgram(program);
            inUse = program;
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        }
        glDrawElementsInstanced(GL_TRIANGLES, subMesh.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(subMesh.indexOffset),
                                static_cast<GLsizei>(batch.instanceCount));
        // Three indices make a triangle: 36 indices drawn for 5 instances count as 60.
        stats.CountDraw(static_cast<std::int64_t>(subMesh.indexCount / 3) *
                        static_cast<std::int64_t>(batch.instanceCount));
    }
    // Unbound so that later buffer or attribute calls cannot alter the last geometry's vertex
    // array.
    glBindVertexArray(0);
}

} // namespace Platform
