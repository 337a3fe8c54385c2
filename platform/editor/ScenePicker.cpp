/*
 * Walks the scene depth first with one ray and keeps the nearest hit in a single Hit passed down
 * by reference. Renderers and colliders are tested in their object's local space, where meshes and
 * shapes are defined, and every result is turned back into a world distance, since only those can
 * be compared between objects. Once the walk is done, the selection rule maps the object hit to
 * the one a click selects. The default rule looks for an actor among the ancestors first and only
 * then climbs by components.
 */
#include "platform/editor/ScenePicker.h"

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Context.h"
#include "platform/editor/RayIntersections.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// A hit this much nearer than the best so far replaces it; within it the earlier one stays, so
// that a renderer and the collider fitted to it resolve to the first found.
constexpr float kTieDistance = 1.0e-4f;

// Any component not listed here counts as behaviour, colliders included, so a new purely visual
// component must be added or its object will stop the climb in SelectionOf. The casts also match
// derived classes.
bool OnlyShows(const Component& component) {
    return dynamic_cast<const Transform*>(&component) != nullptr ||
           dynamic_cast<const MeshFilter*>(&component) != nullptr ||
           dynamic_cast<const MeshRenderer*>(&component) != nullptr ||
           dynamic_cast<const Text*>(&component) != nullptr ||
           dynamic_cast<const ParticleSystem*>(&component) != nullptr ||
           dynamic_cast<const Animator*>(&component) != nullptr || dynamic_cast<const Light*>(&component) != nullptr;
}

bool CarriesBehaviour(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!OnlyShows(*component)) return true;
    }
    return false;
}

bool HasNoComponents(const SceneObject& object) {
    // The transform is always there.
    return object.Components().size() <= 1;
}

bool IsActor(const SceneObject& object) {
    const auto* context = object.GetComponent<Context>();
    return context != nullptr && context->Kind() == ContextKind::Object;
}

// The ray in an object's local space: the direction keeps the local scale's length, so distances
// found there are converted back through world points.
Ray LocalRay(const Transform& transform, const Ray& ray) {
    Ray local;
    local.origin = transform.InverseTransformPoint(ray.origin);
    // The w of 0 leaves translation out, as a direction must not move with the object.
    local.direction = Vector3(transform.WorldToLocalMatrix() * Vector4(ray.direction, 0.0f));
    return local;
}

// `local` hit at `t` (in local units along its unnormalised direction), as a world distance.
float WorldDistance(const Transform& transform, const Ray& local, float t, const Ray& world) {
    // Measuring between world points stays correct under uneven scale, where one local unit has no
    // fixed world length.
    return glm::dot(transform.TransformPoint(local.origin + local.direction * t) - world.origin, world.direction);
}

// RayIntersections expects a unit direction; this keeps the factor to undo it.
struct UnitRay {
    Ray ray;
    float length = 0.0f;
};
UnitRay Normalised(const Ray& local) {
    UnitRay unit;
    unit.length = glm::length(local.direction);
    unit.ray.origin = local.origin;
    unit.ray.direction = unit.length > 0.0f ? local.direction / unit.length : Vector3(0.0f);
    return unit;
}

} // namespace

ScenePicker::ScenePicker() : rule_(&ScenePicker::SelectionOf) {}

ScenePicker::Hit ScenePicker::Pick(const Scene& scene, const Ray& ray) const {
    Hit best;
    for (const auto& root : scene.Roots()) PickObject(*root, ray, best);
    if (best.object != nullptr) {
        // An empty rule selects the object hit itself.
        best.selection = rule_ ? rule_(*best.object) : best.object;
        best.point = ray.GetPoint(best.distance);
    }
    return best;
}

void ScenePicker::PickObject(SceneObject& object, const Ray& ray, Hit& best) const {
    // Returning here also skips the children, so an inactive object or a canvas hides its whole
    // subtree.
    if (!object.ActiveInHierarchy() || Canvas::Of(object) != nullptr) return;
    const auto consider = [&](std::optional<float> distance) {
        // Parents are visited before children, so a parent wins a tie. With the best at 5.0, a hit
        // at 4.99995 does not replace it.
        if (distance && (best.object == nullptr || *distance < best.distance - kTieDistance)) {
            best.object = &object;
            best.distance = *distance;
        }
    };
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            consider(HitRenderer(*renderer, ray));
        } else if (const auto* collider = dynamic_cast<const Collider*>(component.get())) {
            consider(HitCollider(*collider, ray));
        }
    }
    for (const auto& child : object.Children()) PickObject(*child, ray, best);
}

std::optional<float> ScenePicker::HitRenderer(const MeshRenderer& renderer, const Ray& ray) {
    const Bounds box = renderer.WorldBounds();
    // The box only rejects quickly; its distance is dropped, because the triangles may lie deeper
    // or be missed altogether.
    if (!RayIntersections::Box(ray, box.Min(), box.Max())) return std::nullopt;
    const auto* filter = renderer.GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->SharedMesh().get() : nullptr;
    if (mesh == nullptr) return std::nullopt;
    const Transform& transform = renderer.GetTransform();
    const Ray local = LocalRay(transform, ray);
    const UnitRay unit = Normalised(local);
    // A direction that shrinks to nothing in local space cannot be normalised, and the division by
    // this length below needs it above zero.
    if (unit.length == 0.0f) return std::nullopt;
    const auto& vertices = mesh->Vertices();
    std::optional<float> nearest;
    for (int subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh) {
        const auto& indices = mesh->Indices(subMesh);
        // Each three indices form one triangle; an incomplete group at the end is ignored.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto t = RayIntersections::Triangle(unit.ray, vertices[indices[i]], vertices[indices[i + 1]],
                                                      vertices[indices[i + 2]]);
            // All triangles share one local ray, so their local distances rank them as world
            // distances would.
            if (t && (!nearest || *t < *nearest)) nearest = t;
        }
    }
    if (!nearest) return std::nullopt;
    // Dividing by the length gives the parameter of the unnormalised ray. At scale 2 a unit world
    // direction has local length 0.5, so a local distance of 3 becomes 6, which is also the world
    // distance.
    return WorldDistance(transform, local, *nearest / unit.length, ray);
}

std::optional<float> ScenePicker::HitCollider(const Collider& collider, const Ray& ray) {
    const ColliderShape shape = collider.Shape();
    const Transform& transform = collider.GetTransform();
    const Ray local = LocalRay(transform, ray);
    const UnitRay unit = Normalised(local);
    if (unit.length == 0.0f) return std::nullopt;
    std::optional<float> t;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // The size is the full extent, so half of it goes to each side of the centre.
            t = RayIntersections::Box(unit.ray, shape.center - shape.size * 0.5f, shape.center + shape.size * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
            t = RayIntersections::Sphere(unit.ray, shape.center, shape.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            Vector3 axis(0.0f);
            // The height includes both caps: height 2 and radius 0.5 put the cap centres 0.5 from
            // the middle. A height below the diameter gives 0, which is tested as a sphere.
            axis[shape.direction] = std::max(shape.height * 0.5f - shape.radius, 0.0f);
            t = RayIntersections::Capsule(unit.ray, shape.center - axis, shape.center + axis, shape.radius);
            break;
        }
    }
    if (!t) return std::nullopt;
    return WorldDistance(transform, local, *t / unit.length, ray);
}

SceneObject* ScenePicker::SelectionOf(SceneObject& hit) {
    // The nearest actor wins, even when an object with behaviour lies between it and the hit.
    for (SceneObject* object = &hit; object != nullptr; object = object->Parent()) {
        if (IsActor(*object)) return object;
    }
    SceneObject* object = &hit;
    // A hit object with a collider stops here at once. If no ancestor carries behaviour, the climb
    // ends at the root or at the group check below.
    while (!CarriesBehaviour(*object)) {
        SceneObject* parent = object->Parent();
        if (parent == nullptr) break;
        // For a mesh in an empty "bottle" under an empty "bottles", the climb stops at the bottle.
        // Without this check it would go on and select the whole group.
        if (object != &hit && HasNoComponents(*object) && HasNoComponents(*parent)) break;
        object = parent;
    }
    return object;
}

} // namespace Platform
