#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

namespace Platform {

// Triangles in local space: vertex positions with optional normals and uvs (one per vertex, or
// none), and one index list per sub-mesh (a sub-mesh is drawn with the renderer's material of the
// same index). Local bounds follow the vertices.
//
// Triangles face outwards: for a triangle (a, b, c), cross(b - a, c - a) points to the side its
// normals point to. The primitives below follow that rule and are centred on the origin with y up.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    // The built-in shapes, with normals, uvs and bounds. Sizes must not be negative, segment
    // counts must lie in 3..kMaxSegments and plane cells in 1..kMaxPlaneCells (a data file names
    // them, and their memory grows with the square); std::invalid_argument otherwise.
    static constexpr int kMaxSegments = 1024;
    static constexpr int kMaxPlaneCells = 512;
    // A box of the given size (4 vertices per face, so that each face has its own normals).
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
    // A sphere of `segments` slices around y and segments / 2 rings from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
    // A closed cylinder along y, `height` from cap to cap.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A capsule along y: `height` from tip to tip, at least 2 * radius (a smaller one is a sphere).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A flat rectangle in the xz plane facing +y, split into cells x cells quads.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10.0f), int cells = 10);
    // The primitive named "Box", "Sphere", "Cylinder", "Capsule" or "Plane" at its default size;
    // std::invalid_argument naming the name otherwise.
    static std::shared_ptr<Mesh> Primitive(const std::string& shape);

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

    // Replaces the whole geometry with one sub-mesh, copying into the buffers already held, so that
    // a mesh rebuilt every frame allocates nothing once its buffers are large enough. Normals and
    // uvs may be empty. Same checks as the setters above.
    void Assign(std::span<const Vector3> vertices, std::span<const Vector3> normals, std::span<const Vector2> uvs,
                std::span<const std::uint32_t> indices);
    // Room for this many vertices (with normals and uvs) and first sub-mesh indices, for Assign.
    void Reserve(std::size_t vertexCount, std::size_t indexCount);
    // Removes every vertex and triangle, keeping the sub-meshes and the buffers' capacity.
    void Clear();

    // Grows whenever the geometry changes (vertices, normals, uvs, indices), so that a renderer
    // holding a copy on the GPU knows when to upload it again.
    std::uint64_t Version() const { return version_; }

    const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();

private:
    void CheckPerVertex(std::size_t count, std::size_t vertexCount, const char* what) const;
    void CheckIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount) const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

} // namespace Platform
