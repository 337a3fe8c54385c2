#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <cstdint>
#include <vector>

#include "platform/backends/sdl_gl/RenderStats.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace Platform {

// Textured, coloured triangles collected in draw order and drawn with one draw call per run of
// the same texture (UI rectangles and text, world texts, particles). The buffers grow to the
// largest frame and are reused: collecting a frame allocates nothing after that.
class GlQuadBatch {
public:
    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    void Clear();
    bool Empty() const { return indices_.empty(); }
    // The texture of the triangles added next; a change starts a new draw.
    void SetTexture(GLuint texture);
    // Adds a vertex, returning its index for AddTriangle.
    std::uint32_t AddVertex(const Vector3& position, const Vector2& uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A quad from its corners bottom left, top left, top right, bottom right, with the uv box.
    void AddQuad(const Vector3& bottomLeft, const Vector3& topLeft, const Vector3& topRight, const Vector3& bottomRight,
                 const Vector2& uvMin, const Vector2& uvMax, const Color& color);

    // Uploads and draws everything with the program in use (its matrix already set).
    void Draw(RenderStats& stats);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Run {
        GLuint texture;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

} // namespace Platform
