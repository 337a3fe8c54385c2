/*
 * Keeps a renderer's material list and works out its world bounds. ownsFirstMaterial_ records
 * whether the first material was made for this renderer: cloning in GetMaterial and loading in
 * ReadFields set it, and assigning shared materials clears it, so that the next GetMaterial clones
 * again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/FieldReader.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace Platform {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // An empty list has no front to assign to.
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = std::move(material);
    ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    if (materials_.empty() || materials_.front() == nullptr) return nullptr;
    // Clones once only, so later calls return the same copy and earlier changes to it are kept.
    if (!ownsFirstMaterial_) {
        materials_.front() = materials_.front()->Clone();
        ownsFirstMaterial_ = true;
    }
    return materials_.front();
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->SharedMesh() == nullptr) return Bounds(transform.Position(), Vector3(0.0f));
    const Bounds& local = filter->SharedMesh()->LocalBounds();
    const Matrix4& toWorld = transform.LocalToWorldMatrix();
    // Starts as a point at the transformed centre, which lies within the corners' box and so adds
    // nothing to it.
    Bounds world(Vector3(toWorld * Vector4(local.center, 1.0f)), Vector3(0.0f));
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the x, y and z signs: corner 5 gives (1, -1,
        // 1). All eight are needed because under rotation any of them can be outermost.
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(Vector3(toWorld * Vector4(local.center + local.extents * sign, 1.0f)));
    }
    return world;
}

void MeshRenderer::ReadFields(FieldReader& fields) {
    if (fields.Has("material") && fields.Has("materials"))
        fields.Fail(fields.Path(), "give \"material\" or \"materials\", not both");
    std::vector<Material> materials;
    Material single;
    fields("materials", materials)("material", single)("castShadows", castShadows_)("receiveShadows", receiveShadows_);
    if (fields.Has("material")) materials.push_back(single);
    // Data without materials leaves the current list and its ownership flag alone.
    if (materials.empty()) return;
    materials_.clear();
    for (Material& material : materials) materials_.push_back(std::make_shared<Material>(std::move(material)));
    ownsFirstMaterial_ = true; // made for this renderer alone
}

} // namespace Platform
