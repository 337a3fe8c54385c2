#include "platform/render/Mesh.h"

#include <stdexcept>

namespace Platform {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        throw std::invalid_argument("Mesh '" + name_ + "': " + std::to_string(normals.size()) + " normals for " +
                                    std::to_string(vertices_.size()) + " vertices");
    }
    normals_ = std::move(normals);
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size()) {
        throw std::invalid_argument("Mesh '" + name_ + "': " + std::to_string(uvs.size()) + " uvs for " +
                                    std::to_string(vertices_.size()) + " vertices");
    }
    uvs_ = std::move(uvs);
}

const std::vector<std::uint32_t>& Mesh::Indices(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        throw std::out_of_range("Mesh '" + name_ + "': no sub-mesh " + std::to_string(subMesh));
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetIndices(int subMesh, std::vector<std::uint32_t> indices) {
    if (subMesh < 0) throw std::out_of_range("Mesh '" + name_ + "': no sub-mesh " + std::to_string(subMesh));
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("Mesh '" + name_ + "': " + std::to_string(indices.size()) +
                                    " indices do not make whole triangles");
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices_.size()) {
            throw std::invalid_argument("Mesh '" + name_ + "': index " + std::to_string(index) + " names no vertex");
        }
    }
    if (static_cast<std::size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    bounds_.SetMinMax(vertices_.front(), vertices_.front());
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

} // namespace Platform
