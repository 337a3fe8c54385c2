/*
 * Treats a box collider on the owner as the level's extent and can build solid walls around it.
 * The collider is made a trigger on creation, and the walls follow on the first frame if asked
 * for, or whenever Generate is called. Everything except creation needs the collider and throws
 * without it.
 */
#include "library/level_management/LevelBounds.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Vornkit::NonAssembly::LevelManagement {

using Platform::BoxCollider;
using Platform::Vector3;

Platform::BoxCollider* LevelBounds::BoundsCollider() {
    // Looked up on demand, so other components may ask for the bounds before OnCreate has run
    // here. A failed lookup is tried again on the next call.
    if (!boundsCollider_) boundsCollider_ = Platform::Ref<BoxCollider>(GetComponent<BoxCollider>());
    return boundsCollider_.Get();
}

Platform::BoxCollider& LevelBounds::RequireCollider() {
    BoxCollider* collider = BoundsCollider();
    if (collider == nullptr) throw std::logic_error("LevelBounds on '" + Owner().Name() + "' has no BoxCollider");
    return *collider;
}

void LevelBounds::OnCreate() {
    // As a trigger the box marks the area without blocking what moves inside it; the generated
    // walls do the blocking.
    if (BoxCollider* collider = BoundsCollider()) collider->SetTrigger(true);
}

void LevelBounds::OnFirstFrame() {
    if (generateOnStart_) Generate();
}

Platform::Bounds LevelBounds::GetBounds() {
    const BoxCollider& collider = RequireCollider();
    return Platform::Bounds(GetTransform().Position() + collider.Center(), collider.Size());
}

void LevelBounds::SetBounds(const Platform::Bounds& bounds) {
    BoxCollider& collider = RequireCollider();
    // Collider centres are local to the object, so the world centre is converted first.
    collider.SetCenter(GetTransform().InverseTransformPoint(bounds.center));
    collider.SetSize(bounds.Size());
}

Vector3 LevelBounds::RandomPosition() {
    const Vector3 half = GetBounds().extents;
    Platform::Random& random = GetEngine().GetRandom();
    const float x = random.Range(-half.x, half.x);
    const float y = random.Range(-half.y, half.y);
    const float z = random.Range(-half.z, half.z);
    return GetTransform().Position() + Vector3(x, y, z);
}

BoxCollider& LevelBounds::AddWall(const char* name, const Vector3& localPosition, const Vector3& size) {
    Platform::SceneObject& wall = GetScene().CreateObject(name, &Owner());
    wall.SetLayer(Owner().Layer());
    wall.GetTransform().SetLocalPosition(localPosition);
    BoxCollider& collider = wall.AddComponent<BoxCollider>();
    collider.SetSize(size);
    return collider;
}

void LevelBounds::Generate() {
    const BoxCollider& bounds = RequireCollider();
    for (const auto& child : Owner().Children()) child->SetLayer(Owner().Layer());

    const Vector3 s = bounds.Size();
    const Vector3 e = s * 0.5f;
    const Vector3 c = bounds.Center();
    const float t = thickness_;
    // Boxes are placed by their centre, hence the half thickness. With width 10, offset 1 and
    // thickness 2, sideX is 5 + 1 + 1 = 7, which puts the inner face at 6, exactly the offset
    // beyond the edge at 5.
    const float sideX = e.x + offset_ + t * 0.5f;
    const float sideZ = e.z + offset_ + t * 0.5f;
    AddWall("Wall", c + Vector3(0, 0, sideZ), {s.x, s.y, t});
    AddWall("Wall", c - Vector3(0, 0, sideZ), {s.x, s.y, t});
    AddWall("Wall", c - Vector3(sideX, 0, 0), {t, s.y, s.z});
    AddWall("Wall", c + Vector3(sideX, 0, 0), {t, s.y, s.z});
    // Floor and ceiling ignore the offset: their inner faces lie flush with the bottom and top of
    // the box.
    if (makeFloor_)
        floor_ = Platform::Ref<BoxCollider>(&AddWall("Floor", c - Vector3(0, e.y + t * 0.5f, 0), {s.x, t, s.z}));
    if (makeCeil_) AddWall("Wall", c + Vector3(0, e.y + t * 0.5f, 0), {s.x, t, s.z});
}

} // namespace Vornkit::NonAssembly::LevelManagement
