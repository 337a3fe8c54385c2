/*
 * Collects triangles on the CPU as shared vertices, indices into them, and runs, each run being a
 * stretch of indices drawn with one texture. A frame goes Clear, then SetTexture followed by
 * AddQuad or AddVertex and AddTriangle, then Draw, which uploads both arrays whole and walks the
 * runs in the order they were added. Draw keeps the contents, so without Clear the next frame
 * would be added to the last.
 */
#include "platform/backends/sdl_gl/GlQuadBatch.h"

#include "platform/backends/sdl_gl/GlShaderSources.h"

namespace Platform {

// The attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at the time of the call, and
// the vertex array also remembers the index buffer. The offsets must follow Vertex: position at
// byte 0, uv at 12, colour at 20, stride 36.
GlQuadBatch::GlQuadBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using namespace GlShaderSources;
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kQuadUv);
    glVertexAttribPointer(kQuadUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kQuadColor);
    glVertexAttribPointer(kQuadColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlQuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void GlQuadBatch::SetTexture(GLuint texture) {
    if (!runs_.empty() && runs_.back().texture == texture) return;
    // Retargets a run that has no triangles yet, so setting texture 5 and then 7 with nothing
    // added between leaves one run with 7.
    if (!runs_.empty() && runs_.back().indexCount == 0) {
        runs_.back().texture = texture;
        return;
    }
    runs_.push_back({texture, indices_.size(), 0});
}

std::uint32_t GlQuadBatch::AddVertex(const Vector3& position, const Vector2& uv, const Color& color) {
    vertices_.push_back({position.x, position.y, position.z, uv.x, uv.y, color.r, color.g, color.b, color.a});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void GlQuadBatch::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Triangles added before any SetTexture go into a run with texture 0, so runs_.back() exists
    // below.
    if (runs_.empty()) runs_.push_back({0, indices_.size(), 0});
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    runs_.back().indexCount += 3;
}

void GlQuadBatch::AddQuad(const Vector3& bottomLeft, const Vector3& topLeft, const Vector3& topRight,
                          const Vector3& bottomRight, const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
    const std::uint32_t a = AddVertex(bottomLeft, uvMin, color);
    const std::uint32_t b = AddVertex(topLeft, {uvMin.x, uvMax.y}, color);
    const std::uint32_t c = AddVertex(topRight, uvMax, color);
    const std::uint32_t d = AddVertex(bottomRight, {uvMax.x, uvMin.y}, color);
    // Both triangles share the diagonal from bottom left to top right: for a first index of 8 they
    // are 8, 9, 10 and 8, 10, 11.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void GlQuadBatch::Draw(RenderStats& stats) {
    if (indices_.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphan the previous frame's storage instead of waiting for the GPU to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Goes into indexBuffer_, which the vertex array bound above brings with it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        if (run.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // With an index buffer bound, the last argument is a byte offset: a run starting at index
        // 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
        stats.CountDraw(static_cast<std::int64_t>(run.indexCount / 3));
    }
    glBindVertexArray(0);
}

} // namespace Platform
