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
    const Vector3& before = points[i == 0 ? 0 : i - 1];
    const Vector3& after = points[i + 1 < points.size() ? i + 1 : i];
    Vector3 tangent = after - before;
    tangent -= up * glm::dot(tangent, up);
    const float length = glm::length(tangent);
    return length > kTinyLength ? tangent / length : previous;
}

} // namespace

SplinePath::SplinePath() : mesh_(std::make_shared<Mesh>("Spline Path")) {}

void SplinePath::AddControlPoint(const Vector3& worldPoint) {
    points_.push_back(worldPoint);
    dirty_ = true;
}

void SplinePath::SetControlPoint(int index, const Vector3& worldPoint) {
    if (index < 0 || index >= ControlPointCount()) {
        throw std::out_of_range("SplinePath '" + Owner().Name() + "': no control point " + std::to_string(index));
    }
    points_[static_cast<std::size_t>(index)] = worldPoint;
    dirty_ = true;
}

void SplinePath::RemoveControlPoint(int index) {
    if (index < 0 || index >= ControlPointCount()) {
        throw std::out_of_range("SplinePath '" + Owner().Name() + "': no control point " + std::to_string(index));
    }
    points_.erase(points_.begin() + index);
    dirty_ = true;
}

void SplinePath::ClearControlPoints() {
    points_.clear();
    dirty_ = true;
}

void SplinePath::Reserve(int pointCount) {
    if (pointCount <= 0) return;
    const auto count = static_cast<std::size_t>(pointCount);
    points_.reserve(count);
    vertices_.reserve(count * 2);
    normals_.reserve(count * 2);
    uvs_.reserve(count * 2);
    indices_.reserve(count * 6);
    mesh_->Reserve(count * 2, count * 6);
}

void SplinePath::SetWidth(float width) {
    if (!(width >= 0.0f)) {
        throw std::invalid_argument("SplinePath '" + Owner().Name() + "': width " + std::to_string(width) + " is not a size");
    }
    width_ = width;
    dirty_ = true;
}

void SplinePath::RebuildIfNeeded() {
    if (dirty_ || GetTransform().WorldVersion() != builtForPose_) Rebuild();
}

void SplinePath::OnCreate() {
    if (auto* filter = GetComponent<MeshFilter>(); filter != nullptr && filter->SharedMesh() == nullptr) {
        filter->SetSharedMesh(mesh_);
    }
    Rebuild();
}

void SplinePath::OnLateFrame() { RebuildIfNeeded(); }

void SplinePath::Rebuild() {
    const Transform& transform = GetTransform();
    builtForPose_ = transform.WorldVersion();
    dirty_ = false;
    ++builds_;
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    indices_.clear();
    if (points_.size() >= 2) {
        const Vector3 up = glm::normalize(transform.Up());
        const Matrix4 toLocal = transform.WorldToLocalMatrix();
        // The ribbon's plane is this object's own xz plane.
        const Vector3 localUp(0.0f, 1.0f, 0.0f);
        const float halfWidth = width_ * 0.5f;
        Vector3 tangent = transform.Forward();
        float distance = 0.0f;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            tangent = TangentAt(points_, i, up, tangent);
            // Looking along the path with up above, this is the left-hand side.
            const Vector3 side = glm::cross(tangent, up) * halfWidth;
            if (i > 0) distance += glm::length(points_[i] - points_[i - 1]);
            const float v = width_ > 0.0f ? distance / width_ : 0.0f;
            vertices_.emplace_back(toLocal * Vector4(points_[i] + side, 1.0f));
            vertices_.emplace_back(toLocal * Vector4(points_[i] - side, 1.0f));
            normals_.push_back(localUp);
            normals_.push_back(localUp);
            uvs_.emplace_back(0.0f, v);
            uvs_.emplace_back(1.0f, v);
        }
        for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(points_.size()); ++i) {
            const std::uint32_t left = i * 2;
            const std::uint32_t right = left + 1;
            const std::uint32_t nextLeft = left + 2;
            const std::uint32_t nextRight = left + 3;
            indices_.insert(indices_.end(), {left, nextLeft, right, right, nextLeft, nextRight});
        }
    }
    mesh_->Assign(vertices_, normals_, uvs_, indices_);
}

void SplinePath::ReadFields(FieldReader& fields) {
    float width = width_;
    fields("width", width)("points", points_);
    if (!(width >= 0.0f)) fields.Fail(fields.Path() + ".width", "a width is not negative");
    width_ = width;
    dirty_ = true;
}

} // namespace Platform
