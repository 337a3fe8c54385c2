/*
 * Turns world-space control points into a ribbon mesh in the object's local space. The editing
 * methods only change the points or width and set flags; OnLateFrame then calls RebuildIfNeeded,
 * so several edits in a frame normally cost one build. Rebuild keeps the part of its buffers that
 * is still valid, computes the rest point by point from the previous tangent and distance, and
 * hands everything to the one mesh made in the constructor.
 */
#include "platform/render/SplinePath.h"

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace Platform {
namespace {

constexpr float kTinyLength = 1e-6f;

// The direction of travel at a point, flattened into the ribbon's plane: along the neighbours on
// either side (one side at the ends). Repeated points fall back on the previous direction.
Vector3 TangentAt(std::span<const Vector3> points, std::size_t i, const Vector3& up, const Vector3& previous) {
    // At an end the missing neighbour is replaced by the point itself. For (0,0,0), (1,0,0),
    // (1,0,1) with up along y, the middle tangent is (1,0,1) scaled to length 1, halfway between
    // both segments.
    const Vector3& before = points[i == 0 ? 0 : i - 1];
    const Vector3& after = points[i + 1 < points.size() ? i + 1 : i];
    Vector3 tangent = after - before;
    // Removing the part along up this way needs up to have length 1; Rebuild normalizes it first.
    tangent -= up * glm::dot(tangent, up);
    const float length = glm::length(tangent);
    // Also covers a path running straight along up, where nothing is left after flattening and a
    // division would give no usable direction.
    return length > kTinyLength ? tangent / length : previous;
}

} // namespace

SplinePath::SplinePath() : mesh_(std::make_shared<Mesh>("Spline Path")) {}

void SplinePath::AddControlPoint(const Vector3& worldPoint) {
    points_.push_back(worldPoint);
    // Leaves appendOnly_ as it is, unlike MarkChanged, so the next build may extend the existing
    // ribbon.
    dirty_ = true;
}

void SplinePath::SetControlPoint(int index, const Vector3& worldPoint) {
    if (index < 0 || index >= ControlPointCount()) {
        throw std::out_of_range("SplinePath '" + Owner().Name() + "': no control point " + std::to_string(index));
    }
    points_[static_cast<std::size_t>(index)] = worldPoint;
    MarkChanged();
}

void SplinePath::RemoveControlPoint(int index) {
    if (index < 0 || index >= ControlPointCount()) {
        throw std::out_of_range("SplinePath '" + Owner().Name() + "': no control point " + std::to_string(index));
    }
    points_.erase(points_.begin() + index);
    MarkChanged();
}

void SplinePath::ClearControlPoints() {
    points_.clear();
    MarkChanged();
}

void SplinePath::Reserve(int pointCount) {
    if (pointCount <= 0) return;
    const auto count = static_cast<std::size_t>(pointCount);
    points_.reserve(count);
    // Two vertices per point and six indices per segment; counting a segment for each point leaves
    // room for one more than needed.
    vertices_.reserve(count * 2);
    normals_.reserve(count * 2);
    uvs_.reserve(count * 2);
    indices_.reserve(count * 6);
    tangents_.reserve(count);
    distances_.reserve(count);
    mesh_->Reserve(count * 2, count * 6);
}

void SplinePath::SetWidth(float width) {
    // Written as a negated condition so that a NaN is refused as well.
    if (!(width >= 0.0f)) {
        throw std::invalid_argument("SplinePath '" + Owner().Name() + "': width " + std::to_string(width) +
                                    " is not a size");
    }
    width_ = width;
    MarkChanged();
}

void SplinePath::MarkChanged() {
    dirty_ = true;
    appendOnly_ = false;
}

void SplinePath::RebuildIfNeeded() {
    // The points stay fixed in the world while the vertices are local, so a change of pose makes
    // the vertices stale even when no point moved.
    if (dirty_ || GetTransform().WorldVersion() != builtForPose_) Rebuild();
}

void SplinePath::OnCreate() {
    // A mesh already set on the filter is left alone; the ribbon is then reachable only through
    // GetMesh.
    if (auto* filter = GetComponent<MeshFilter>(); filter != nullptr && filter->SharedMesh() == nullptr) {
        filter->SetSharedMesh(mesh_);
    }
    Rebuild();
}

void SplinePath::OnLateFrame() { RebuildIfNeeded(); }

void SplinePath::Rebuild() {
    const Transform& transform = GetTransform();
    // Appending moves only the old last point (it gains a neighbour): start from there.
    std::size_t first = 0;
    // With 4 points built and 6 now present, first is 3: the vertices of points 0 to 2 stay, and
    // points 3 to 5 are computed. A changed pose rules this out because the kept vertices were
    // made with the old matrix.
    if (appendOnly_ && transform.WorldVersion() == builtForPose_ && builtPoints_ >= 2 &&
        points_.size() >= builtPoints_) {
        first = builtPoints_ - 1;
    }
    builtForPose_ = transform.WorldVersion();
    dirty_ = false;
    appendOnly_ = true;
    ++builds_;
    vertices_.resize(first * 2);
    normals_.resize(first * 2);
    uvs_.resize(first * 2);
    // Keeps the segments lying wholly between kept points: for first = 3 these are two, or 12
    // indices.
    indices_.resize(first > 0 ? (first - 1) * 6 : 0);
    tangents_.resize(first);
    distances_.resize(first);
    builtPoints_ = points_.size() >= 2 ? points_.size() : 0;
    if (builtPoints_ > 0) {
        const Vector3 up = glm::normalize(transform.Up());
        const Matrix4 toLocal = transform.WorldToLocalMatrix();
        // The ribbon's plane is this object's own xz plane.
        const Vector3 localUp(0.0f, 1.0f, 0.0f);
        const float halfWidth = width_ * 0.5f;
        for (std::size_t i = first; i < points_.size(); ++i) {
            const Vector3 tangent = TangentAt(points_, i, up, i > 0 ? tangents_[i - 1] : transform.Forward());
            const float distance = i > 0 ? distances_[i - 1] + glm::length(points_[i] - points_[i - 1]) : 0.0f;
            tangents_.push_back(tangent);
            distances_.push_back(distance);
            // Looking along the path with up above, this is the left-hand side.
            const Vector3 side = glm::cross(tangent, up) * halfWidth;
            // Dividing by the width keeps the texture's proportions: 2 units along a ribbon 0.5
            // wide, v is 4. A width of 0 gets 0 instead of a division by zero.
            const float v = width_ > 0.0f ? distance / width_ : 0.0f;
            vertices_.emplace_back(toLocal * Vector4(points_[i] + side, 1.0f));
            vertices_.emplace_back(toLocal * Vector4(points_[i] - side, 1.0f));
            normals_.push_back(localUp);
            normals_.push_back(localUp);
            uvs_.emplace_back(0.0f, v);
            uvs_.emplace_back(1.0f, v);
        }
        // Starts one point before first, because the segment joining the kept part to the new part
        // was cut off above.
        for (auto i = static_cast<std::uint32_t>(first > 0 ? first - 1 : 0);
             i + 1 < static_cast<std::uint32_t>(points_.size()); ++i) {
            const std::uint32_t left = i * 2;
            const std::uint32_t right = left + 1;
            const std::uint32_t nextLeft = left + 2;
            const std::uint32_t nextRight = left + 3;
            // Both triangles share the edge from right to nextLeft; the first segment gives 0, 2,
            // 1 and 1, 2, 3.
            indices_.insert(indices_.end(), {left, nextLeft, right, right, nextLeft, nextRight});
        }
    } else {
        vertices_.clear();
        normals_.clear();
        uvs_.clear();
        indices_.clear();
        tangents_.clear();
        distances_.clear();
    }
    mesh_->Assign(vertices_, normals_, uvs_, indices_);
}

void SplinePath::ReadFields(FieldReader& fields) {
    float width = width_;
    fields("width", width)("points", points_);
    if (!(width >= 0.0f)) fields.Fail(fields.Path() + ".width", "a width is not negative");
    width_ = width;
    MarkChanged();
}

} // namespace Platform
