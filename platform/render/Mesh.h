#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace Platform {

// Triangles in local space: vertex positions with optional normals and uvs (one per vertex, or
// none), and one index list per sub-mesh (a sub-mesh is drawn with the renderer's material of the
// same index). Local bounds follow the vertices.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Replaces the vertices and recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return normals_; }
    // Throws std::invalid_argument unless empty or one per vertex.
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    void SetUvs(std::vector<Vector2> uvs);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // The indices of a sub-mesh; throws std::out_of_range for a sub-mesh that does not exist.
    const std::vector<std::uint32_t>& Indices(int subMesh) const;
    // Sets (adding sub-meshes up to it when needed) the triangle list of a sub-mesh. Throws
    // std::invalid_argument when the count is not a multiple of 3 or an index names no vertex.
    void SetIndices(int subMesh, std::vector<std::uint32_t> indices);

    const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
};

} // namespace Platform
