/*
 * Holds a mesh's vertex arrays and index lists, and keeps its bounds and version in step with
 * them. The separate setters check against the vertices held at that moment, so vertices go in
 * first, then normals, uvs and indices. Assign takes all of them at once and checks them against
 * the incoming vertices instead.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

#include <glm/common.hpp>

namespace Platform {

// Normals, uvs and indices set earlier stay as they are, so a caller that changes the vertex count
// sets them again afterwards.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
    RecalculateBounds();
}

// The vertex count is a parameter because Assign checks against vertices not stored yet. A count
// of 0 passes, meaning the mesh has no such data.
void Mesh::CheckPerVertex(std::size_t count, std::size_t vertexCount, const char* what) const {
    if (count != 0 && count != vertexCount) {
        throw std::invalid_argument("Mesh '" + name_ + "': " + std::to_string(count) + " " + what + " for " +
                                    std::to_string(vertexCount) + " vertices");
    }
}

// An empty list passes. With 4 vertices the highest index allowed is 3.
void Mesh::CheckIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount) const {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("Mesh '" + name_ + "': " + std::to_string(indices.size()) +
                                    " indices do not make whole triangles");
    }
    for (std::uint32_t index : indices) {
        if (index >= vertexCount) {
            throw std::invalid_argument("Mesh '" + name_ + "': index " + std::to_string(index) + " names no vertex");
        }
    }
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckPerVertex(normals.size(), vertices_.size(), "normals");
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    CheckPerVertex(uvs.size(), vertices_.size(), "uvs");
    uvs_ = std::move(uvs);
    ++version_;
}

const std::vector<std::uint32_t>& Mesh::Indices(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw std::out_of_range("Mesh '" + name_ + "': no sub-mesh " + std::to_string(subMesh));
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetIndices(int subMesh, std::vector<std::uint32_t> indices) {
    // Tested before the cast to size_t, which would turn -1 into a huge sub-mesh number.
    if (subMesh < 0) throw std::out_of_range("Mesh '" + name_ + "': no sub-mesh " + std::to_string(subMesh));
    CheckIndices(indices, vertices_.size());
    if (static_cast<std::size_t>(subMesh) >= subMeshes_.size())
        subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++version_;
}

void Mesh::Assign(std::span<const Vector3> vertices, std::span<const Vector3> normals, std::span<const Vector2> uvs,
                  std::span<const std::uint32_t> indices) {
    // Every check runs before the first write, so refused input leaves the old geometry and
    // version as they were.
    CheckPerVertex(normals.size(), vertices.size(), "normals");
    CheckPerVertex(uvs.size(), vertices.size(), "uvs");
    CheckIndices(indices, vertices.size());
    vertices_.assign(vertices.begin(), vertices.end());
    normals_.assign(normals.begin(), normals.end());
    uvs_.assign(uvs.begin(), uvs.end());
    if (subMeshes_.empty()) subMeshes_.emplace_back();
    // Drops the further sub-meshes but keeps the first list, whose buffer the assign below reuses.
    subMeshes_.resize(1);
    subMeshes_.front().assign(indices.begin(), indices.end());
    ++version_;
    RecalculateBounds();
}

// Leaves the version alone, as no geometry changes, though a mesh without sub-meshes gains an
// empty first one.
void Mesh::Reserve(std::size_t vertexCount, std::size_t indexCount) {
    vertices_.reserve(vertexCount);
    normals_.reserve(vertexCount);
    uvs_.reserve(vertexCount);
    if (subMeshes_.empty()) subMeshes_.emplace_back();
    subMeshes_.front().reserve(indexCount);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    for (auto& subMesh : subMeshes_) subMesh.clear();
    ++version_;
    bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero: x values 2 and 5 give 2 to 5, not 0 to 5.
    Vector3 min = vertices_.front();
    Vector3 max = min;
    for (const Vector3& v : vertices_) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

} // namespace Platform
