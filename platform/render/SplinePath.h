#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace Platform {

class FieldReader;

// A path through control points given in world space, with a flat ribbon mesh generated along it:
// `Width` wide, lying in the plane whose normal is this object's up axis, in this object's local
// space (so a MeshRenderer on this object draws it where the points are). The mesh is handed to
// the MeshFilter on this object when the path is created, if there is one.
//
// The ribbon is rebuilt in the late pass of a frame in which the points, the width or the object's
// pose changed (RebuildIfNeeded forces it at once); points appended since the last build only
// extend it. Rebuilding reuses the buffers it has: once they hold the most points the path has had
// (or Reserve was called), it allocates nothing.
//
// Ribbon layout: two vertices per point (left, right), normals along the up axis, u across (0 left,
// 1 right) and v the distance along the path divided by the width, so a texture repeats instead of
// stretching. Fewer than two points give an empty mesh.
class SplinePath : public Component {
public:
    SplinePath();

    std::span<const Vector3> ControlPoints() const { return points_; }
    int ControlPointCount() const { return static_cast<int>(points_.size()); }
    void AddControlPoint(const Vector3& worldPoint);
    // Replaces point `index`; std::out_of_range for an index that names no point.
    void SetControlPoint(int index, const Vector3& worldPoint);
    void RemoveControlPoint(int index);
    void ClearControlPoints();
    // Room for this many points without allocating.
    void Reserve(int pointCount);

    float Width() const { return width_; }
    // Not negative; std::invalid_argument otherwise.
    void SetWidth(float width);

    // The generated mesh (always the same object).
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void RebuildIfNeeded();
    // How many times the mesh has been built (for tests and diagnostics).
    std::uint64_t BuildCount() const { return builds_; }

    // Scene data: "width", "points" (world space).
    void ReadFields(FieldReader& fields);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Rebuild();
    // A change other than appending points: the next build starts from the first point.
    void MarkChanged();

    std::vector<Vector3> points_;
    float width_ = 0.1f;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<Vector3> tangents_; // per built point
    std::vector<float> distances_;  // along the path, per built point
    std::size_t builtPoints_ = 0;
    bool dirty_ = true;
    bool appendOnly_ = false;
    std::uint64_t builtForPose_ = ~std::uint64_t{0};
    std::uint64_t builds_ = 0;
};

} // namespace Platform
